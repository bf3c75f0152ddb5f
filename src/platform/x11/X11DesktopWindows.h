#pragma once

#include "platform/core/DesktopWindows.h"

#include <memory>

// DesktopWindows on the X server. The focused window is the window manager's _NET_ACTIVE_WINDOW,
// or, without one, the input focus walked up to its top-level window; its owner is _NET_WM_PID.
// Windows come forward by XRaiseWindow and XSetInputFocus, and keys are typed through XTest, never
// by XSendEvent (synthetic events are marked as such, and presentation programs treat them
// differently). Main thread.
class X11DesktopWindows : public DesktopWindows {
  public:
    // Null without an X server or without XTest.
    static std::unique_ptr<X11DesktopWindows> create();

    std::optional<int> activeProcess() override;
    bool hasWindow(int pid, const std::string& windowClass) override;
    bool activate(int pid, const std::string& windowClass) override;
    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override;

  private:
    X11DesktopWindows() = default;
};
