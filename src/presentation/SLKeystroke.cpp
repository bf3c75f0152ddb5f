#include "presentation/SLKeystroke.h"

std::vector<std::string> SLKeystroke::desktopModifiers(const std::vector<std::string>& scriptModifiers) {
    std::vector<std::string> modifiers;
    for (const std::string& modifier : scriptModifiers) {
        if (modifier == "command down" || modifier == "control down")
            modifiers.push_back("ctrl");
        else if (modifier == "option down")
            modifiers.push_back("alt");
        else if (modifier == "shift down")
            modifiers.push_back("shift");
    }
    return modifiers;
}

std::vector<SLKeystroke::Key> SLKeystroke::keysOf(const std::string& text,
                                                  const std::vector<std::string>& scriptModifiers) {
    const std::vector<std::string> modifiers = desktopModifiers(scriptModifiers);
    std::vector<Key> keys;
    for (char c : text) {
        std::string name = c == '\r' || c == '\n' ? "Return"
                           : c == '\t'            ? "Tab"
                           : c == ' '             ? "space"
                                                  : std::string(1, c);
        keys.push_back({std::move(name), modifiers});
    }
    return keys;
}

SLKeystroke::Key SLKeystroke::binding(const std::string& text) {
    Key key;
    size_t begin = 0;
    while (true) {
        const size_t plus = text.find('+', begin);
        // A trailing "+" is the plus key itself.
        if (plus == std::string::npos || plus + 1 == text.size()) {
            key.name = text.substr(begin);
            return key;
        }
        key.modifiers.push_back(text.substr(begin, plus - begin));
        begin = plus + 1;
    }
}

bool SLKeystroke::send(DesktopWindows& windows, const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        if (!windows.sendKey(key.name, key.modifiers))
            return false;
    }
    return true;
}
