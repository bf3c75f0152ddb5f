#include "actions/SLHIDEventHandler.h"

#include "actions/SLCursorManager.h"
#include "actions/SLGlobalObjectManager.h"
#include "log/UTLog.h"
#include "model/SLModelManager.h"
#include "overlay/SLBlackoutWindowController.h"
#include "overlay/SLExtraWindowManager.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"
#include "presentation/SLAppleScriptHelper.h"

#include <memory>

namespace {

// Sets the flag for the life of one operation; a second entry while it is set does nothing.
class ReentryGuard {
  public:
    explicit ReentryGuard(bool& flag) : flag_(flag), entered_(!flag) {
        if (entered_)
            flag_ = true;
    }
    ~ReentryGuard() {
        if (entered_)
            flag_ = false;
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
    bool entered() const { return entered_; }

  private:
    bool& flag_;
    const bool entered_;
};

const QString kDevelopmentDevice = QStringLiteral("Development");

void post(const char* name) {
    SLNotificationCenter::defaultCenter().post(name);
}

SLDevice* settingDevice() {
    return SLModelManager::sharedInstance().settingDevice().get();
}

uint64_t buttonSetting() {
    const SLDevice* device = settingDevice();
    return device != nullptr ? device->buttonSetting() : SLButtonSettingBlackout;
}

double movementFactor() {
    const SLDevice* device = settingDevice();
    return SLHIDEventHandler::speedScale(device != nullptr ? device->pointerSpeed() : 2) *
           SLHIDEventHandler::kMovementGain;
}

} // namespace

SLHIDEventHandler& SLHIDEventHandler::sharedInstance() {
    static SLHIDEventHandler* const instance =
        new SLHIDEventHandler(SLCursorManager::sharedInstance(), SLExtraWindowManager::sharedInstance(),
                              SLBlackoutWindowController::sharedInstance());
    return *instance;
}

SLHIDEventHandler::SLHIDEventHandler(SLCursorManager& cursor, SLExtraWindowManager& overlays,
                                     SLBlackoutWindowController& blackout)
    : cursor_(cursor), overlays_(overlays), blackout_(blackout) {}

SLHIDEventHandler::~SLHIDEventHandler() {
    if (laterScheduler_ != nullptr) {
        for (const Scheduler::TimerId id : laterTasks_)
            laterScheduler_->cancel(id);
    }
}

void SLHIDEventHandler::later(Scheduler::Duration delay, std::function<void()> task) {
    laterScheduler_ = &SLMainScheduler();
    auto id = std::make_shared<Scheduler::TimerId>(0);
    *id = laterScheduler_->after(delay, [this, id, task = std::move(task)] {
        std::erase(laterTasks_, *id);
        task();
    });
    laterTasks_.push_back(*id);
}

void SLHIDEventHandler::receiveDongleInsertChanged(int8_t dongleInsert) {
    const ReentryGuard guard(dongleLock_);
    if (!guard.entered())
        return;
    SLGlobalObjectManager& live = SLGlobalObjectManager::sharedInstance();
    if (live.dongleInsert() != dongleInsert) {
        live.setDongleInsert(dongleInsert);
        post(kSLDongleNotificationNameInsert);
    }
    if (live.dongleInsert() == 0)
        setActivate(false);
}

void SLHIDEventHandler::receivePairStateChanged(int16_t pairState) {
    const ReentryGuard guard(pairedStateLock_);
    if (!guard.entered())
        return;
    SLGlobalObjectManager& live = SLGlobalObjectManager::sharedInstance();
    if (live.pairedState() != pairState) {
        live.setPairedState(static_cast<int8_t>(pairState));
        if (const auto& dongle = SLModelManager::sharedInstance().currentDongle()) {
            const size_t paired = dongle->pairedDevices().size();
            if (pairState != 0 && paired == 0)
                dongle->addDevice(kDevelopmentDevice);
            else if (pairState == 0 && paired != 0)
                dongle->removeDevice(kDevelopmentDevice);
        }
        post(kSLDongleNotificationNameHasWaked);
    }
    if (live.pairedState() == 0)
        setActivate(false);
}

void SLHIDEventHandler::receiveBattery(uint64_t info) {
    if (info >= 256)
        return;
    const ReentryGuard guard(batteryLock_);
    SLDevice* device = settingDevice();
    if (!guard.entered() || device == nullptr)
        return;
    const uint64_t level = info == 0 ? SLDevice::kBatteryUnknown : info;
    if (device->battery() != level) {
        device->setBattery(level);
        post(kSLDongleNotificationNameBattery);
    }
}

void SLHIDEventHandler::receiveFirmwareVersion(uint64_t info) {
    if (info < 256)
        return;
    const ReentryGuard guard(fmverLock_);
    SLDevice* device = settingDevice();
    if (!guard.entered() || device == nullptr)
        return;
    // Eight characters, the first in the lowest byte; a zero byte adds nothing, as "%c" of 0 does.
    QString version;
    for (int i = 0; i < 8; ++i) {
        const auto byte = static_cast<char>((info >> (8 * i)) & 0xFF);
        if (byte != 0)
            version.append(QLatin1Char(byte));
    }
    if (device->firmwareVersion() != version) {
        device->setFirmwareVersion(version);
        post(kSLDongleNotificationNameFirmwareVersion);
    }
}

void SLHIDEventHandler::didPressPointerButton(uint8_t cursorPressed) {
    const ReentryGuard guard(pointerButtonLock_);
    if (!guard.entered())
        return;
    if (cursorPressed == 1 && pointerButtonPressed_.get() == 0) {
        // The pointer takes over from our own blackout too.
        blackout_.dismiss();
        overlays_.startShowingAtPoint(pickCenter(), SLOverlayControlPointer);
        setActivate(false);
    } else if (cursorPressed == 0 && pointerButtonPressed_.get() != 0) {
        overlays_.dismissControl(SLOverlayControlPointer);
    }
    pointerButtonPressed_.set(static_cast<int8_t>(cursorPressed));
}

void SLHIDEventHandler::didPressHotButton(uint8_t customizedPressed) {
    if (customizedPressed == hotButtonPressed_.get())
        return;
    const ReentryGuard guard(hotButtonLock_);
    if (!guard.entered())
        return;
    const uint8_t value = customizedPressed;
    const uint8_t previous = hotButtonPressed_.get();
    switch (buttonSetting()) {
    case SLButtonSettingBlackout:
        hotButtonBlackout(value, previous);
        break;
    case SLButtonSettingSlideShow:
        hotButtonSlideShow(value, previous);
        break;
    case SLButtonSettingCursorControl:
        setHotButtonPressed(value);
        if (value == 1 && previous == 0)
            setActivate(true);
        break;
    case SLButtonSettingHighlighter:
    case SLButtonSettingMagnifier:
        if (value == 1 && previous == 0)
            setActivate(true);
        setHotButtonPressed(value);
        break;
    default:
        break;
    }
    // A short press has no release report: the handler lowers it itself.
    if (value == 1)
        later(kShortPressReset, [this] { setHotButtonPressed(0); });
}

void SLHIDEventHandler::hotButtonBlackout(uint8_t value, uint8_t previous) {
    if (value != 1 || previous != 0)
        return;
    setHotButtonPressed(1);
    // Our own blackout stands in for a presentation application; the next press lifts it.
    if (blackout_.isShowing()) {
        blackout_.dismiss();
    } else if (SLAppleScriptHelper::isKeynoteOpen()) {
        if (!SLAppleScriptHelper::isKeynotePlay()) {
            runScript(SLAppleScriptHelper::keynotePlay());
            later(kStartThenBlackDelay, [this] { runScript(SLAppleScriptHelper::keynoteBlack()); });
        } else {
            runScript(SLAppleScriptHelper::keynoteBlack());
        }
    } else if (!SLAppleScriptHelper::isPPTOpen()) {
        UTLogDebug("Neither keynote or PPT is open, directly show blackout screen.");
        blackout_.showOnScreen(pickScreen());
    } else if (!SLAppleScriptHelper::isPPTPlay()) {
        UTLogDebug("ppt not playing");
        runScript(SLAppleScriptHelper::pptPlay());
        later(kStartThenBlackDelay, [this] { runScript(SLAppleScriptHelper::pptBlack()); });
    } else {
        runScript(SLAppleScriptHelper::pptBlack());
    }
}

void SLHIDEventHandler::hotButtonSlideShow(uint8_t value, uint8_t previous) {
    setHotButtonPressed(value);
    if (value == 0 || previous != 0)
        return;
    if (SLAppleScriptHelper::isKeynoteOpen()) {
        runScript(SLAppleScriptHelper::isKeynotePlay() ? SLAppleScriptHelper::keynoteStop()
                                                       : SLAppleScriptHelper::keynotePlay());
    } else if (SLAppleScriptHelper::isPPTOpen()) {
        runScript(SLAppleScriptHelper::isPPTPlay() ? SLAppleScriptHelper::pptStop()
                                                   : SLAppleScriptHelper::pptPlay());
    } else {
        UTLogDebug("Neither keynote or PPT is open");
    }
}

void SLHIDEventHandler::runScript(const std::string& source) {
    // Commands report nothing back; a failure leaves the show as it was.
    SLAppleScriptHelper::runProcess(source, nullptr);
}

void SLHIDEventHandler::receivePointerPosition(double x, double y) {
    const double factor = movementFactor();
    overlays_.setCenterDiffer(x * factor, y * factor, false);
}

void SLHIDEventHandler::receiveMousePosition(double x, double y) {
    const uint64_t setting = buttonSetting();
    if (setting == SLButtonSettingBlackout || setting == SLButtonSettingSlideShow) {
        setActivate(false);
        return;
    }
    const double factor = movementFactor();
    if (setting == SLButtonSettingMagnifier)
        overlays_.setCenterDiffer(x * factor, y * factor, false);
    else
        cursor_.moveCursorDiffer(QPointF(x * factor, y * factor), hotButtonPressed_.get() == 2);
}

SLScreenRef SLHIDEventHandler::pickScreen() const {
    const SLGlobalObjectManager& live = SLGlobalObjectManager::sharedInstance();
    const SLDevice* device = settingDevice();
    SLScreenRef screen;
    switch (device != nullptr ? device->presentDesktop() : 0) {
    case 2:
        screen = overlays_.currentScreen();
        break;
    case 1:
        if (live.extendedScreens() && !live.extendedScreens()->empty())
            screen = live.extendedScreens()->front();
        break;
    case 0:
        screen = live.primaryScreen();
        break;
    default:
        break;
    }
    return screen ? screen : live.primaryScreen();
}

QPointF SLHIDEventHandler::pickCenter() const {
    const SLScreenRef screen = pickScreen();
    return screen ? screen->frame().center() : QPointF(0, 0);
}

double SLHIDEventHandler::speedScale(uint64_t level) {
    static constexpr double kFactors[] = {0.5, 0.75, 1.0, 1.25, 1.5};
    return level < 5 ? kFactors[level] : 1.0;
}

void SLHIDEventHandler::setActivate(bool flag) {
    if (flag && activate_.get() == 0)
        activateTimer_.start(kActivationTime, false, [this] { activateTimerAction(); });
    else if (!flag)
        activateTimer_.invalidate();
    activate_.set(flag ? 1 : 0);
}

void SLHIDEventHandler::activateTimerAction() {
    setActivate(false);
}
