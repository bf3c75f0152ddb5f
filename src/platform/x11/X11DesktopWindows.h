#pragma once

#include "platform/core/DesktopWindows.h"

#include <memory>

typedef struct _XDisplay Display;

// DesktopWindows on the X server. The focused window is the window manager's _NET_ACTIVE_WINDOW,
// or, without one, the input focus walked up to its top-level window; its owner is _NET_WM_PID.
// Windows come forward by XRaiseWindow and XSetInputFocus, and keys are typed through XTest, never
// by XSendEvent (synthetic events are marked as such, and presentation programs treat them
// differently). Each has its own X connection, so it may live on any one thread (the
// presentation worker's); it is used on that thread only.
class X11DesktopWindows : public DesktopWindows {
  public:
    // Null without an X server or without XTest.
    static std::unique_ptr<X11DesktopWindows> create();
    ~X11DesktopWindows() override;
    X11DesktopWindows(const X11DesktopWindows&) = delete;
    X11DesktopWindows& operator=(const X11DesktopWindows&) = delete;

    std::optional<int> activeProcess() override;
    bool hasWindow(int pid, const std::string& windowClass) override;
    bool activate(int pid, const std::string& windowClass) override;
    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override;

  private:
    explicit X11DesktopWindows(Display* display) : display_(display) {}

    Display* display_;
};
