#pragma once

#include <functional>
#include <memory>

class QString;
class SLProgressViewController;
class SLProgressWindow;

// Shows how far a download has come and lets the user cancel it. The response hears true when
// the user cancelled; the response may drop the controller. Main thread only.
class SLProgressWindowController {
  public:
    using Response = std::function<void(SLProgressWindowController*, bool)>;

    SLProgressWindowController();
    ~SLProgressWindowController();
    SLProgressWindowController(const SLProgressWindowController&) = delete;
    SLProgressWindowController& operator=(const SLProgressWindowController&) = delete;

    double progress() const { return progress_; }
    // A fraction 0 to 1: the bar and "37%". A fraction that is no number or negative (the
    // total size is not known) makes the bar busy and the label empty; above 1 counts as 1.
    void setProgress(double fraction);
    void setResponse(Response response) { response_ = std::move(response); }

    // Stores the response and shows the window above ordinary windows.
    void showWithComplete(Response response);
    void dismiss();

    SLProgressWindow* window() const { return window_.get(); }
    SLProgressViewController* contentViewController() const { return content_; }
    // The text of the percentage label for a fraction.
    static QString percentageText(double fraction);

  private:
    void cancel();

    double progress_ = 0;
    Response response_;
    std::unique_ptr<SLProgressWindow, void (*)(SLProgressWindow*)> window_;
    SLProgressViewController* content_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
