#pragma once

#include "platform/core/KeyInjector.h"

#include <memory>

class SLWaylandConnection;

// Keys on KDE Plasma: KWin's fake input (version 4) types the kernel's key codes to whatever has
// the keyboard focus, through KWin's own keymap (a US layout is assumed for the codes). Offered only to
// programs whose desktop entry asks for it. The thread that
// reads its connection (the presentation worker's, on a connection of the keys' own).
class SLKdeFakeKeyboard : public KeyInjector {
  public:
    // Null when KWin offers this program no fake input with keys.
    static std::unique_ptr<SLKdeFakeKeyboard> create(SLWaylandConnection& connection);
    SLKdeFakeKeyboard(const SLKdeFakeKeyboard&) = delete;
    SLKdeFakeKeyboard& operator=(const SLKdeFakeKeyboard&) = delete;

    // As a US keyboard types it; false (nothing sent) for a key or modifier it lacks.
    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override;

  private:
    explicit SLKdeFakeKeyboard(SLWaylandConnection& connection) : connection_(connection) {}

    SLWaylandConnection& connection_;
};
