#include "ui/SLAppDelegate.h"

#include "SLVersion.h"
#include "localization/SLLocalizedStringManager.h"
#include "log/UTLog.h"
#include "model/SLModelManager.h"
#include "model/SLResourceImages.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"
#include "platform/net/NetworkReachability.h"
#include "ui/settings/SLHelpViewController.h"
#include "ui/settings/SLMainWindowController.h"
#include "ui/settings/SLTutorialWindowController.h"
#include "ui/windows/SLAlertViewController.h"
#include "update/SLNetworkAPI.h"
#include "update/SLVersionComparison.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include <atomic>

namespace {
std::atomic<SLAppDelegate*> theDelegate{nullptr};
} // namespace

SLAppDelegate* SLAppDelegate::shareInstance() {
    return theDelegate.load();
}

SLAppDelegate::SLAppDelegate(const SLCommandLine& commandLine, std::function<void()> endRoad)
    : commandLine_(commandLine), endRoad_(std::move(endRoad)) {
    theDelegate.store(this);
}

SLAppDelegate::~SLAppDelegate() {
    SLMainScheduler().cancel(retryCheckTimer_);
    theDelegate.store(nullptr);
}

void SLAppDelegate::awakeFromNib() {
    const SLLocalizedStringManager& strings = SLLocalizedStringManager::sharedInstance();
    statusMenu_ = std::make_unique<QMenu>();
    QAction* open =
        statusMenu_->addAction(strings.localizedStringAtKey(QStringLiteral("Varia Zodivozuz Setting")));
    QObject::connect(open, &QAction::triggered, [this] { openAction(); });
    statusMenu_->addSeparator();
    QAction* quit = statusMenu_->addAction(strings.localizedStringAtKey(QStringLiteral("SL032")));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, [this] { quitAction(); });

    statusItem_ = std::make_unique<QSystemTrayIcon>(QIcon(SLResourceImages::resourcePrefix() + "tavrin.svg"));
    statusItem_->setToolTip(QStringLiteral("Stagelume"));
    statusItem_->setContextMenu(statusMenu_.get());
    // A left click opens the same menu: the menu is the way in, as on a status bar.
    QObject::connect(statusItem_.get(), &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger)
                             statusMenu_->popup(QCursor::pos());
                     });
    statusItem_->show();
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // The icon shows by itself once a tray appears; until then the settings window is the way in.
        UTLogAlert("No system tray on this desktop: the settings window stands in for the tray icon "
                   "(install a tray or the AppIndicator extension to get the icon)");
        openWhenLaunched_ = true;
    }
}

void SLAppDelegate::applicationShouldHandleReopen() {
    openAction();
    SLNotificationCenter::defaultCenter().post(kSLDongleNotificationNameWindowOpen);
}

void SLAppDelegate::openAction() {
    if (mainWindowController_)
        mainWindowController_->showWindow();
    const auto now = SLMainScheduler().now();
    if (upgradeAvailable() && (!lastAskedDate_ || now - *lastAskedDate_ > kAskAgainAfter)) {
        lastAskedDate_ = now;
        SLNotificationCenter::defaultCenter().post(kSLNotificationNameChangeTab,
                                                   {{kSLNotificationUserInfoChangeTabIndex, 3LL}});
    }
}

void SLAppDelegate::popTutorialNotificationAction(const SLNotification&) {
    UTLogDebug("Tutorial");
    if (!tutorialWindowController_)
        tutorialWindowController_ = std::make_unique<SLTutorialWindowController>();
    tutorialWindowController_->showWindow();
}

void SLAppDelegate::windowWillCloseNotificationAction(const SLNotification& notification) {
    if (tutorialWindowController_ &&
        notification.stringForKey("window") == SLTutorialWindowController::kWindowClassName) {
        // Dropped once the close has finished: the window is still in its own close handler.
        QMetaObject::invokeMethod(
            qApp, [this] { tutorialWindowController_.reset(); }, Qt::QueuedConnection);
    }
}

void SLAppDelegate::quitAction() {
    const SLLocalizedStringManager& strings = SLLocalizedStringManager::sharedInstance();
    SLAlertViewController::showWithYesNoButtonAlertTitle(
        strings.localizedStringAtKey(QStringLiteral("SL032")),
        strings.localizedStringAtKey(QStringLiteral("Do you really want to quit?")),
        [this](SLAlertViewController*, bool yes) {
            if (yes)
                terminate();
        });
}

void SLAppDelegate::terminate() {
    if (std::exchange(terminating_, true))
        return;
    // Closing the settings window stores what it changed, as closing it by hand does.
    QApplication::closeAllWindows();
    if (endRoad_)
        endRoad_();
    if (statusItem_)
        statusItem_->hide();
    QCoreApplication::exit(0);
}

void SLAppDelegate::applicationDidFinishLaunching() {
    // The settings window controller, not shown.
    mainWindowController_ = std::make_unique<SLMainWindowController>();
    // The help page reads and stores the version check's findings here.
    installHelpPageHooks();
    // Reachability: its first report starts the first version check.
    startMonitoringReachability();
    // What earlier runs downloaded goes once the installer has had its hour.
    SLNetworkAPI::sharedInstance().removeEarlierDownloadFolders();
    // The tutorial request and window closing.
    SLNotificationCenter& center = SLNotificationCenter::defaultCenter();
    observations_.emplace_back(center, kSLUINotificationNamePopTutorial,
                               [this](const SLNotification& n) { popTutorialNotificationAction(n); });
    observations_.emplace_back(center, kSLWindowWillCloseNotification,
                               [this](const SLNotification& n) { windowWillCloseNotificationAction(n); });
    if (std::exchange(openWhenLaunched_, false))
        openAction();
}

bool SLAppDelegate::upgradeAvailable() const {
    return SLVersionComparison::upgradeAvailable(onlineVersion_, runningVersion());
}

QString SLAppDelegate::runningVersion() {
    return QStringLiteral(STAGELUME_VERSION);
}

void SLAppDelegate::startMonitoringReachability() {
    reachabilityObservation_ =
        SLObservation(SLNotificationCenter::defaultCenter(), kSLNetworkReachabilityDidChangeNotification,
                      [this](const SLNotification& n) { reachabilityChangedNotificationAction(n); });
    SLNetworkAPI::sharedInstance().reachability().startMonitoring();
}

void SLAppDelegate::reachabilityChangedNotificationAction(const SLNotification&) {
    // Only the first report starts a check; later changes are not followed.
    reachabilityObservation_.reset();
    if (std::exchange(reachabilityReported_, true))
        return;
    checkVersion();
}

void SLAppDelegate::checkVersion() {
    Scheduler& scheduler = SLMainScheduler();
    if (upgradeAvailable()) {
        // A newer version is known: no more automatic checks in this run.
        scheduler.cancel(std::exchange(retryCheckTimer_, 0));
        return;
    }
    // The answers by reference, and no answer from a constant: GCC 12 at -O3 takes copying an
    // optional made of nullopt on the spot for a read of uninitialised memory (a false
    // -Wmaybe-uninitialized).
    static const std::optional<QString> kNoAnswer;
    auto completion = [this, alive = std::weak_ptr<int>(lifetime_)](const std::optional<QString>& version,
                                                                    const std::optional<QString>& path,
                                                                    const std::optional<QString>&) {
        if (alive.expired())
            return;
        onlineVersion_ = version;
        downloadPath_ = path;
        Scheduler& scheduler = SLMainScheduler();
        lastCheckVerDate_ = scheduler.now();
        scheduler.cancel(std::exchange(retryCheckTimer_, 0));
        if (!upgradeAvailable())
            retryCheckTimer_ = scheduler.after(kRetryCheckInterval, [this] {
                retryCheckTimer_ = 0;
                timerAction();
            });
    };
    SLNetworkAPI& network = SLNetworkAPI::sharedInstance();
    if (network.reachability().isReachable())
        network.checkVersionCompleteBlock(completion);
    else
        completion(kNoAnswer, kNoAnswer, kNoAnswer);
}

void SLAppDelegate::timerAction() {
    UTLogDebug("Check version Timer fired");
    checkVersion();
}

void SLAppDelegate::installHelpPageHooks() {
    SLHelpViewController::setUpgradeStateSource([this] {
        return SLHelpViewController::UpgradeState{onlineVersion_, upgradeAvailable(), downloadPath_};
    });
    SLHelpViewController::setCheckResultHandler(
        [this](std::optional<QString> version, std::optional<QString> path) {
            onlineVersion_ = std::move(version);
            downloadPath_ = std::move(path);
        });
}
