#pragma once

#include "input/SLZodivozuzEvent.h"
#include "ui/SLCommandLine.h"

#include "platform/core/SLNotificationCenter.h"
#include "platform/core/Scheduler.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QSystemTrayIcon;
class SLMainWindowController;
class SLTutorialWindowController;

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

    // The settings window to the front; once every 24 days while an update is offered, on its
    // help page.
    void openAction();
    static constexpr std::chrono::seconds kAskAgainAfter{2'073'600};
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

    // Whether an update can be offered: the version found online is newer than the running one.
    bool upgradeAvailable() const;
    static QString runningVersion();

    // The version check: once at the first reachability report, then every 24 days until a newer
    // version is known.
    void startMonitoringReachability(); // step 11 of the start-up
    void reachabilityChangedNotificationAction(const SLNotification& notification);
    void checkVersion();
    void timerAction();
    static constexpr std::chrono::seconds kRetryCheckInterval{2'073'600};

    // What the last check found; the help page sets them too after a check by hand.
    const std::optional<QString>& onlineVersion() const { return onlineVersion_; }
    void setOnlineVersion(std::optional<QString> version) { onlineVersion_ = std::move(version); }
    const std::optional<QString>& downloadPath() const { return downloadPath_; }
    void setDownloadPath(std::optional<QString> path) { downloadPath_ = std::move(path); }
    // When the last automatic check completed, on the main scheduler's clock.
    const std::optional<std::chrono::milliseconds>& lastCheckVerDate() const { return lastCheckVerDate_; }
    // The pending re-check, 0 when none.
    Scheduler::TimerId retryCheckTimer() const { return retryCheckTimer_; }
    // When the user was last sent to the update offer, on the main scheduler's clock.
    const std::optional<std::chrono::milliseconds>& lastAskedDate() const { return lastAskedDate_; }

    // The tutorial window while it is open.
    void popTutorialNotificationAction(const SLNotification& notification);
    void windowWillCloseNotificationAction(const SLNotification& notification);

    SLMainWindowController* mainWindowController() const { return mainWindowController_.get(); }
    SLTutorialWindowController* tutorialWindowController() const { return tutorialWindowController_.get(); }
    QMenu* statusMenu() const { return statusMenu_.get(); }
    QSystemTrayIcon* statusItem() const { return statusItem_.get(); }

  private:
    void startInputSide();
    // The help page reads and sets the check's findings here.
    void installHelpPageHooks();

    SLCommandLine commandLine_;
    SLHIDCallback hidcallback_;
    std::unique_ptr<SLMainWindowController> mainWindowController_;
    std::unique_ptr<SLTutorialWindowController> tutorialWindowController_;
    std::optional<std::chrono::milliseconds> lastAskedDate_;
    std::optional<QString> onlineVersion_;
    std::optional<QString> downloadPath_;
    std::optional<std::chrono::milliseconds> lastCheckVerDate_;
    Scheduler::TimerId retryCheckTimer_ = 0;
    SLObservation reachabilityObservation_;
    bool reachabilityReported_ = false;
    // Completions that outlive the delegate find this gone.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    // Without a tray the settings window opens once start-up has made it.
    bool openWhenLaunched_ = false;
    std::vector<SLObservation> observations_;
    std::unique_ptr<QMenu> statusMenu_;
    std::unique_ptr<QSystemTrayIcon> statusItem_;
    bool terminating_ = false;
};
