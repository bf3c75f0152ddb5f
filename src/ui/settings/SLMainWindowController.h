#pragma once

#include <memory>

class SLMainViewController;
class SLWindow;

// Owns the settings window for the whole run: created once at start-up, not shown. The window is
// borderless and rounded, with its own title bar; it is centred on the primary screen's available
// area the first time it is shown and stays where the user puts it afterwards. Main thread only.
class SLMainWindowController {
  public:
    static constexpr int kWindowWidth = 680;
    static constexpr int kWindowHeight = 560;

    SLMainWindowController();
    ~SLMainWindowController();
    SLMainWindowController(const SLMainWindowController&) = delete;
    SLMainWindowController& operator=(const SLMainWindowController&) = delete;

    // Shows the window and brings it to the front, active.
    void showWindow();
    // Closing through the controller does nothing: the window closes itself (OK, Cancel, its
    // close and minimise buttons).
    void close() {}

    SLWindow* window() const { return window_.get(); }
    SLMainViewController* contentViewController() const { return content_; }

  private:
    void windowDidLoad();

    std::unique_ptr<SLWindow> window_;
    SLMainViewController* content_ = nullptr;
    bool placed_ = false;
};
