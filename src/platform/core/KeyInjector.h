#pragma once

#include <string>
#include <vector>

// Types keys as if they came from a keyboard, to whatever has the keyboard focus. Used on
// the one thread that made it (the presentation worker's; GNOME's D-Bus doors on the main thread).
class KeyInjector {
  public:
    virtual ~KeyInjector() = default;
    // Presses the modifiers, presses and releases the key, releases the modifiers in reverse. The
    // key is one character ("b", "P", "?") or a key name ("Return", "F5", "Escape", "Page_Down");
    // modifiers are "ctrl", "shift", "alt", "super". False when the key cannot be typed here.
    virtual bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) = 0;
};
