#include "platform/core/SLEvdevKeys.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <map>

namespace {

struct Place {
    uint16_t code;
    bool shifted;
};

// The printable characters of a US keyboard: the key and whether it is on the shifted level.
const std::map<char, Place>& characters() {
    static const std::map<char, Place> table = [] {
        std::map<char, Place> t;
        const char* rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
        const uint16_t firsts[] = {KEY_1, KEY_Q, KEY_A, KEY_Z};
        for (int row = 0; row < 4; ++row) {
            for (int i = 0; rows[row][i]; ++i) {
                const char c = rows[row][i];
                const auto code = static_cast<uint16_t>(firsts[row] + i);
                t[c] = {code, false};
                if (c >= 'a' && c <= 'z')
                    t[static_cast<char>(c - 'a' + 'A')] = {code, true};
            }
        }
        const char* shiftedDigits = "!@#$%^&*()";
        for (int i = 0; i < 10; ++i)
            t[shiftedDigits[i]] = {static_cast<uint16_t>(KEY_1 + i), true};
        const struct {
            char plain, shifted;
            uint16_t code;
        } punctuation[] = {
            {'-', '_', KEY_MINUS},      {'=', '+', KEY_EQUAL},      {'[', '{', KEY_LEFTBRACE},
            {']', '}', KEY_RIGHTBRACE}, {';', ':', KEY_SEMICOLON},  {'\'', '"', KEY_APOSTROPHE},
            {'`', '~', KEY_GRAVE},      {'\\', '|', KEY_BACKSLASH}, {',', '<', KEY_COMMA},
            {'.', '>', KEY_DOT},        {'/', '?', KEY_SLASH}};
        for (const auto& p : punctuation) {
            t[p.plain] = {p.code, false};
            t[p.shifted] = {p.code, true};
        }
        t[' '] = {KEY_SPACE, false};
        return t;
    }();
    return table;
}

// Key names as X keysym names spell them (the names users write in key bindings).
const std::map<std::string, uint16_t>& names() {
    static const std::map<std::string, uint16_t> table = [] {
        std::map<std::string, uint16_t> t = {
            {"Return", KEY_ENTER},
            {"KP_Enter", KEY_KPENTER},
            {"Tab", KEY_TAB},
            {"space", KEY_SPACE},
            {"Escape", KEY_ESC},
            {"BackSpace", KEY_BACKSPACE},
            {"Delete", KEY_DELETE},
            {"Insert", KEY_INSERT},
            {"Home", KEY_HOME},
            {"End", KEY_END},
            {"Page_Up", KEY_PAGEUP},
            {"Prior", KEY_PAGEUP},
            {"Page_Down", KEY_PAGEDOWN},
            {"Next", KEY_PAGEDOWN},
            {"Left", KEY_LEFT},
            {"Right", KEY_RIGHT},
            {"Up", KEY_UP},
            {"Down", KEY_DOWN},
            {"period", KEY_DOT},
            {"comma", KEY_COMMA},
            {"minus", KEY_MINUS},
            {"equal", KEY_EQUAL},
            {"slash", KEY_SLASH},
            {"Menu", KEY_COMPOSE},
        };
        const uint16_t functionKeys[] = {KEY_F1, KEY_F2, KEY_F3, KEY_F4,  KEY_F5,  KEY_F6,
                                         KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12};
        for (int i = 0; i < 12; ++i)
            t["F" + std::to_string(i + 1)] = functionKeys[i];
        return t;
    }();
    return table;
}

std::optional<uint16_t> modifierCode(const std::string& modifier) {
    if (modifier == "ctrl")
        return KEY_LEFTCTRL;
    if (modifier == "shift")
        return KEY_LEFTSHIFT;
    if (modifier == "alt")
        return KEY_LEFTALT;
    if (modifier == "super")
        return KEY_LEFTMETA;
    return std::nullopt;
}

} // namespace

std::optional<SLEvdevKeyStroke> SLEvdevKeyStrokeFor(const std::string& key,
                                                    const std::vector<std::string>& modifiers) {
    SLEvdevKeyStroke stroke;
    for (const std::string& modifier : modifiers) {
        const std::optional<uint16_t> code = modifierCode(modifier);
        if (!code)
            return std::nullopt;
        if (std::find(stroke.codes.begin(), stroke.codes.end(), *code) == stroke.codes.end())
            stroke.codes.push_back(*code);
    }
    uint16_t code = 0;
    if (key.size() == 1) {
        const auto found = characters().find(key[0]);
        if (found == characters().end())
            return std::nullopt;
        code = found->second.code;
        if (found->second.shifted &&
            std::find(stroke.codes.begin(), stroke.codes.end(), KEY_LEFTSHIFT) == stroke.codes.end())
            stroke.codes.push_back(KEY_LEFTSHIFT);
    } else {
        const auto found = names().find(key);
        if (found == names().end())
            return std::nullopt;
        code = found->second;
    }
    stroke.codes.push_back(code);
    return stroke;
}

const std::vector<uint16_t>& SLEvdevKeyCodesUsed() {
    static const std::vector<uint16_t> codes = [] {
        std::vector<uint16_t> all = {KEY_LEFTCTRL, KEY_LEFTSHIFT, KEY_LEFTALT, KEY_LEFTMETA};
        for (const auto& [c, place] : characters())
            all.push_back(place.code);
        for (const auto& [name, code] : names())
            all.push_back(code);
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return codes;
}
