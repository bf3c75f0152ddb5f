#include "ui/SLAppDelegate.h"

#include "SLVersion.h"
#include "actions/SLCursorManager.h"
#include "actions/SLEventHandler.h"
#include "actions/SLGlobalObjectManager.h"
#include "actions/SLHIDEventHandler.h"
#include "input/Library/sensor.h"
#include "input/SLCalibrationFile.h"
#include "input/SLEventBridge.h"
#include "input/SLInputSide.h"
#include "input/SLInputState.h"
#include "localization/SLLocalizedStringManager.h"
#include "log/UTLog.h"
#include "model/SLFilePathManager.h"
#include "model/SLModelManager.h"
#include "model/SLMotionDataPath.h"
#include "model/SLResourceImages.h"
#include "overlay/SLBlackoutWindowController.h"
#include "overlay/SLExtraWindowManager.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"
#include "platform/net/NetworkReachability.h"
#include "platform/session/SLOverlaySurface.h"
#include "platform/session/SystemScreenGrabber.h"
#include "presentation/SLAppleScriptHelper.h"
#include "ui/settings/SLHelpViewController.h"
#include "ui/settings/SLMainWindowController.h"
#include "ui/settings/SLTutorialWindowController.h"
#include "ui/windows/SLAlertViewController.h"
#include "update/SLNetworkAPI.h"
#include "update/SLVersionComparison.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<SLAppDelegate*> theDelegate{nullptr};
} // namespace

SLAppDelegate* SLAppDelegate::shareInstance() {
    return theDelegate.load();
}

SLAppDelegate::SLAppDelegate(const SLCommandLine& commandLine) : commandLine_(commandLine) {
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
    SLExtraWindowManager& overlays = SLExtraWindowManager::sharedInstance();
    for (const uint64_t control : {SLOverlayControlPointer, SLOverlayControlLens, SLOverlayControlMagnifier})
        overlays.dismissControl(control);
    SLBlackoutWindowController::sharedInstance().dismiss();
    SLCursorManager& cursor = SLCursorManager::sharedInstance();
    cursor.performDragEnd();
    cursor.stopControlCursor();
    if (statusItem_)
        statusItem_->hide();
    QCoreApplication::exit(0);
}

void SLAppDelegate::applicationDidFinishLaunching() {
    // 1. live presenter state
    // The screens are cached from here on and follow every change Qt reports.
    SLGlobalObjectManager::sharedInstance();
    // On a Wayland desktop with the layer shell the overlays are the compositor's own surfaces.
    SLInstallOverlaySurfaces();
    // The cursor's and the magnifier's doors are looked for now, so that whatever the desktop
    // lacks is told in one line, with the keys' (asked for when the presentation version is).
    SLCursorManager::sharedInstance();
    SLSystemScreenGrabber();
    // 2. documents folder logged
    UTLogDebug("profile path %@", SLFilePathManager::documentPath().value_or(QString()));
    // 3. motion data path stored and exported for the engine (before any of our threads runs)
    SLMotionDataPath::store(SLFilePathManager::dcdDocumentPath().value_or(QString()));
    // 4. button-mode flag from the device's button setting
    // Creating the model opens the settings file (a copy of the defaults at first start) and adds
    // the "General" record when it is missing.
    SLSetButtonModeFlagForButtonSetting(SLModelManager::sharedInstance().settingDevice()->buttonSetting());
    // 5-6. noise-filter history and the presenter callback: input thread -> main queue -> the
    // event bridge (trace, state calls, noise filter) -> the presenter event receiver.
    SLEventBridge& bridge = SLEventBridge::sharedInstance();
    bridge.noiseFilter().setRecentDiffer(std::vector<QPointF>(SLNoiseFilter::kHistory, QPointF(0, 0)));
    bridge.setTraceEvents(commandLine_.traceEvents);
    bridge.setReceiver(&SLHIDEventHandler::sharedInstance());
    setHidcallback(bridge.hidcallback());
    // 7. action dispatcher starts observing
    SLEventHandler::sharedInstance().startObserving();
    // 8. presentation application version asked once; a failed query leaves it unset
    if (std::optional<std::string> version = SLAppleScriptHelper::getPPTVersion())
        SLGlobalObjectManager::sharedInstance().setPptVersion(QString::fromStdString(*version));
    // 9. report queue and the two input threads
    startInputSide();
    // 10. settings window controller, not shown
    mainWindowController_ = std::make_unique<SLMainWindowController>();
    // The help page reads and stores the version check's findings here.
    installHelpPageHooks();
    // 11. reachability: its first report starts the first version check
    startMonitoringReachability();
    // 12-13. tutorial request and window closing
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

void SLAppDelegate::startInputSide() {
    // The motion pipeline lives as long as the motion-processing thread, that is, the process.
    const std::optional<QString> folder = SLFilePathManager::documentPath();
    const SLMotionSensor::CalibrationTable calibration =
        folder ? SLCalibrationFile::read(QDir(*folder).filePath(SLCalibrationFile::kFileName))
               : SLMotionSensor::calibrationTable();
    auto* motion = new SLMotionSensor(SLInputState::shared(), hidcallback_, calibration);
    if (!SLInputSide::start(hidcallback_, motion, commandLine_.virtualReceivers)) {
        UTLogAlert("Cannot initialise the report queue");
        std::exit(2);
    }
}
