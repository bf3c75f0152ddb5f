#pragma once

#include "platform/core/KeyInjector.h"

#include <memory>

struct zwp_virtual_keyboard_v1;
class SLWaylandConnection;

// Keys on wlroots desktops: a keyboard of the compositor's own with a US keymap we hand over,
// pressed by kernel key codes. Applications see the keymap's characters whatever layout the
// user's keyboard has. No permission step. The thread
// that reads its connection (the presentation worker's, on a connection of the keys' own).
class SLWlrVirtualKeyboard : public KeyInjector {
  public:
    // Null when the compositor offers no virtual keyboard or seat, or the keymap cannot be
    // handed over.
    static std::unique_ptr<SLWlrVirtualKeyboard> create(SLWaylandConnection& connection);
    ~SLWlrVirtualKeyboard() override;
    SLWlrVirtualKeyboard(const SLWlrVirtualKeyboard&) = delete;
    SLWlrVirtualKeyboard& operator=(const SLWlrVirtualKeyboard&) = delete;

    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override;

    // The keymap handed to the compositor, in xkb's text form: the evdev key codes with a US
    // layout, compiled by the compositor from its own xkb data.
    static const char* keymap();

  private:
    SLWlrVirtualKeyboard(SLWaylandConnection& connection, zwp_virtual_keyboard_v1* keyboard);

    SLWaylandConnection& connection_;
    zwp_virtual_keyboard_v1* keyboard_;
};
