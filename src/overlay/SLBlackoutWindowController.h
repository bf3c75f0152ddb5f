#pragma once

#include "overlay/SLScreen.h"

#include <memory>

class SLBlackoutWindow;

// The screen goes black when the hot button asks for a blackout and no presentation application
// is there to black out its show: one opaque window over the presentation screen, until the next
// press, the pointer, a change of the hot-button function, Escape or a click lifts it. Main
// thread only.
class SLBlackoutWindowController {
  public:
    SLBlackoutWindowController();
    ~SLBlackoutWindowController();
    SLBlackoutWindowController(const SLBlackoutWindowController&) = delete;
    SLBlackoutWindowController& operator=(const SLBlackoutWindowController&) = delete;

    // Covers the screen (replacing any blackout shown elsewhere); nothing without a screen.
    void showOnScreen(const SLScreenRef& screen);
    // Lifts the blackout; nothing when none is shown.
    void dismiss();
    bool isShowing() const { return window_ != nullptr; }
    // The window while shown (tests look at it).
    SLBlackoutWindow* window() const { return window_.get(); }

  private:
    std::unique_ptr<SLBlackoutWindow> window_;
};
