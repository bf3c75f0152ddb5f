#pragma once

#include <memory>

class SLTutorialViewController;
class SLWindow;

// The tutorial window: made on request, centred on the primary screen's available area, rounded
// and without a system frame. The shell keeps one while it is open and drops it when its window
// closes (kSLWindowWillCloseNotification with "window" "SLTutorialWindow"). Main thread only.
class SLTutorialWindowController {
  public:
    static constexpr int kWindowWidth = 560;
    static constexpr int kWindowHeight = 640;
    static constexpr const char* kWindowClassName = "SLTutorialWindow";

    SLTutorialWindowController();
    ~SLTutorialWindowController();
    SLTutorialWindowController(const SLTutorialWindowController&) = delete;
    SLTutorialWindowController& operator=(const SLTutorialWindowController&) = delete;

    // Shows the window and brings it to the front.
    void showWindow();
    SLWindow* window() const { return window_.get(); }
    SLTutorialViewController* contentViewController() const { return content_; }

  private:
    std::unique_ptr<SLWindow> window_;
    SLTutorialViewController* content_ = nullptr;
};
