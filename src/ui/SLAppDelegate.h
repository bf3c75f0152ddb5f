#pragma once

#include "input/SLZodivozuzEvent.h"
#include "ui/SLCommandLine.h"

#include <memory>

class QMenu;
class QSystemTrayIcon;

// The application's delegate: the status item and its menu, the start-up sequence, and the few
// application-level requests (open the settings, quit, re-open). Main thread only; the input
// threads get their own copy of hidcallback at start.
class SLAppDelegate {
  public:
    // The delegate of the running application, or nullptr before it exists.
    static SLAppDelegate* shareInstance();

    explicit SLAppDelegate(const SLCommandLine& commandLine);
    ~SLAppDelegate();
    SLAppDelegate(const SLAppDelegate&) = delete;
    SLAppDelegate& operator=(const SLAppDelegate&) = delete;

    // The status item and its menu: open the settings, a separator, quit ("q").
    void awakeFromNib();
    // The start-up sequence, in order; the app then idles in the Qt event loop.
    void applicationDidFinishLaunching();
    // A second launch asked this one to re-open: the settings window to the front.
    void applicationShouldHandleReopen();

    void openAction();
    // Asks first; a confirmed quit ends the app through terminate().
    void quitAction();
    // Ends the app in order, whoever asks (the quit question, SIGTERM, SIGINT, a logout): windows
    // closed, the device's settings stored, a taken cursor and an open drag released, no overlay
    // left. Returns at once; the event loop ends with status 0.
    void terminate();
    bool isTerminating() const { return terminating_; }

    const SLCommandLine& commandLine() const { return commandLine_; }

    // The presenter callback handed to the input threads (set once at start-up, before they start).
    const SLHIDCallback& hidcallback() const { return hidcallback_; }
    void setHidcallback(SLHIDCallback callback) { hidcallback_ = std::move(callback); }

    QMenu* statusMenu() const { return statusMenu_.get(); }
    QSystemTrayIcon* statusItem() const { return statusItem_.get(); }

  private:
    void startInputSide();

    SLCommandLine commandLine_;
    SLHIDCallback hidcallback_;
    std::unique_ptr<QMenu> statusMenu_;
    std::unique_ptr<QSystemTrayIcon> statusItem_;
    bool terminating_ = false;
};
