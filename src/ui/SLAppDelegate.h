#pragma once

#include "input/SLZodivozuzEvent.h"
#include "ui/SLCommandLine.h"

// The application's delegate: runs the start-up sequence and owns the app-level state.
// Main thread only; the input threads get their own copy of hidcallback at start.
class SLAppDelegate {
  public:
    // The delegate of the running application, or nullptr before it exists.
    static SLAppDelegate* shareInstance();

    explicit SLAppDelegate(const SLCommandLine& commandLine);
    ~SLAppDelegate();
    SLAppDelegate(const SLAppDelegate&) = delete;
    SLAppDelegate& operator=(const SLAppDelegate&) = delete;

    // The start-up sequence, in order; the app then idles in the Qt event loop.
    void applicationDidFinishLaunching();

    const SLCommandLine& commandLine() const { return commandLine_; }

    // The presenter callback handed to the input threads (set once at start-up, before they start).
    const SLHIDCallback& hidcallback() const { return hidcallback_; }
    void setHidcallback(SLHIDCallback callback) { hidcallback_ = std::move(callback); }

  private:
    void startInputSide();

    SLCommandLine commandLine_;
    SLHIDCallback hidcallback_;
};
