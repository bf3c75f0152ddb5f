#pragma once

#include "ui/SLCommandLine.h"

#include "platform/core/SLNotificationCenter.h"
#include "platform/core/Scheduler.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QSystemTrayIcon;
class SLMainWindowController;
class SLTutorialWindowController;

// The application's shell: the status item and its menu, the settings and tutorial windows, the
// version check, and the few application-level requests (open the settings, quit, re-open). Main
// thread only.
class SLAppDelegate {
  public:
    // The delegate of the running application, or nullptr before it exists.
    static SLAppDelegate* shareInstance();

    // endRoad ends what the presenter's buttons left open (overlays, cursor, a LibreOffice asked to
    // listen) when the app ends.
    SLAppDelegate(const SLCommandLine& commandLine, std::function<void()> endRoad);
    ~SLAppDelegate();
    SLAppDelegate(const SLAppDelegate&) = delete;
    SLAppDelegate& operator=(const SLAppDelegate&) = delete;

    // The status item and its menu: open the settings, a separator, quit ("q").
    void awakeFromNib();
    // The shell's part of the start-up: the settings window (not shown), the version check, the
    // tutorial and window-closing requests.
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
    // closed, the device's settings stored, then endRoad (a taken cursor and an open drag
    // released, no overlay left, an idle LibreOffice of ours ended). Returns once LibreOffice has
    // answered (within its time-out); the event loop ends with status 0.
    void terminate();
    bool isTerminating() const { return terminating_; }

    const SLCommandLine& commandLine() const { return commandLine_; }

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
    // The help page reads and sets the check's findings here.
    void installHelpPageHooks();

    SLCommandLine commandLine_;
    std::function<void()> endRoad_;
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
