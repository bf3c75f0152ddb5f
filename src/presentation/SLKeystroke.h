#pragma once

#include "platform/core/DesktopWindows.h"

#include <string>
#include <vector>

// Turns what scripts type into real key presses: each character of the text becomes one key
// ("\r" Return, "\t" Tab, " " space), and the script's modifiers become the desktop's, Command
// mapped to Ctrl as Linux programs expect. Also reads the role table's key bindings ("ctrl+p",
// "F5", "shift+Escape").
class SLKeystroke {
  public:
    struct Key {
        std::string name;
        std::vector<std::string> modifiers;
    };

    static std::vector<std::string> desktopModifiers(const std::vector<std::string>& scriptModifiers);
    static std::vector<Key> keysOf(const std::string& text, const std::vector<std::string>& scriptModifiers);
    static Key binding(const std::string& text);

    // Sends every key; false as soon as one fails.
    static bool send(DesktopWindows& windows, const std::vector<Key>& keys);
};
