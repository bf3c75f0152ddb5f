#include "actions/SLEventHandler.h"

#include "actions/SLCursorManager.h"
#include "actions/SLHIDEventHandler.h"
#include "log/UTLog.h"
#include "model/SLModelManager.h"
#include "overlay/SLBlackoutWindowController.h"
#include "overlay/SLExtraWindowManager.h"
#include "presentation/SLAppleScriptHelper.h"

#include <QString>

#include <memory>

namespace {

// Hot-button transitions, from the low bytes of old and new.
enum class Press { None, Short, LongStart, LongEnd };

Press pressOf(uint64_t oldValue, uint64_t newValue) {
    const uint8_t from = oldValue & 0xFF, to = newValue & 0xFF;
    if (from == 0 && to == 1)
        return Press::Short;
    if (from == 0 && to == 2)
        return Press::LongStart;
    if (from == 2 && to == 0)
        return Press::LongEnd;
    return Press::None;
}

bool overlaysEmpty(const SLExtraWindowManager& overlays) {
    return !overlays.mwcs() || overlays.mwcs()->empty();
}

void runScript(const std::string& source) {
    SLAppleScriptHelper::runProcess(source, nullptr);
}

// PowerPoint open, playing and frontmost, asked in that order until one says no.
bool pptShowInFront() {
    return SLAppleScriptHelper::isPPTOpen() && SLAppleScriptHelper::isPPTPlay() &&
           SLAppleScriptHelper::isPPTFrontmost();
}

} // namespace

SLEventHandler& SLEventHandler::sharedInstance() {
    static SLEventHandler* const instance = new SLEventHandler(
        SLHIDEventHandler::sharedInstance(), SLCursorManager::sharedInstance(),
        SLExtraWindowManager::sharedInstance(), SLBlackoutWindowController::sharedInstance());
    return *instance;
}

SLEventHandler::SLEventHandler(SLHIDEventHandler& handler, SLCursorManager& cursor,
                               SLExtraWindowManager& overlays, SLBlackoutWindowController& blackout)
    : handler_(handler), cursor_(cursor), overlays_(overlays), blackout_(blackout) {}

SLEventHandler::~SLEventHandler() {
    for (const auto& stop : stopObserving_)
        stop();
}

void SLEventHandler::startObserving() {
    if (observing_)
        return;
    observing_ = true;
    // owner keeps the observed object alive until the observation is removed.
    const auto watch = [this](auto& observable, std::string_view keyPath, Source source,
                              std::shared_ptr<const void> owner = nullptr) {
        const auto id = observable.observe([this, keyPath, source](const auto& oldValue,
                                                                   const auto& newValue) {
            observeValue(keyPath, source, static_cast<uint64_t>(oldValue), static_cast<uint64_t>(newValue));
        });
        stopObserving_.push_back([&observable, id, owner] { observable.removeObserver(id); });
        // The initial notification carries no old value.
        observeValue(keyPath, source, 0, static_cast<uint64_t>(observable.get()));
    };
    watch(handler_.activate(), kActivate, Source::Handler);
    watch(handler_.pointerButtonPressed(), kPointerButtonPressed, Source::Handler);
    watch(handler_.hotButtonPressed(), kHotButtonPressed, Source::Handler);
    if (const SLDeviceRef& device = SLModelManager::sharedInstance().settingDevice())
        watch(device->buttonSettingObservable(), kButtonSetting, Source::Device, device);
}

void SLEventHandler::observeValue(std::string_view keyPath, Source source, uint64_t oldValue,
                                  uint64_t newValue) {
    UTLogDebug("keyPath = %@, old = %@, new = %@", QString::fromLatin1(keyPath.data(), keyPath.size()),
               oldValue, newValue);
    if ((source == Source::Device || keyPath == kButtonSetting) && oldValue != newValue)
        endFunctions();
    if (source != Source::Handler)
        return;
    const SLDeviceRef& device = SLModelManager::sharedInstance().settingDevice();
    switch (device ? device->buttonSetting() : SLButtonSettingBlackout) {
    case SLButtonSettingCursorControl:
        cursorControl(keyPath, oldValue, newValue);
        break;
    case SLButtonSettingHighlighter:
        highlighter(keyPath, oldValue, newValue);
        break;
    case SLButtonSettingMagnifier:
        magnifier(keyPath, oldValue, newValue);
        break;
    default:
        break; // blackout and slide show act in the handler itself
    }
}

void SLEventHandler::endFunctions() {
    overlays_.dismissControl(SLOverlayControlLens);
    overlays_.dismissControl(SLOverlayControlMagnifier);
    cursor_.performDragEnd();
    cursor_.stopControlCursor();
    blackout_.dismiss();
}

void SLEventHandler::endLongPress() {
    UTTagLogDebug(UTLogTagPointer, "long pressed end");
    cursor_.performDragEnd();
}

void SLEventHandler::cursorControl(std::string_view keyPath, uint64_t oldValue, uint64_t newValue) {
    if (keyPath == kActivate) {
        if (newValue != 0 && !cursor_.controlling()) {
            cursor_.startControlCursor();
        } else if (newValue == 0 && oldValue != 0) {
            cursor_.performDragEnd();
            cursor_.stopControlCursor();
        }
        return;
    }
    if (keyPath != kHotButtonPressed)
        return;
    switch (pressOf(oldValue, newValue)) {
    case Press::Short:
        if (handler_.activate().get() != 0 && cursor_.controlling()) {
            cursor_.performClick();
        } else {
            cursor_.startControlCursor();
            cursor_.recenterAtScreen(handler_.pickScreen());
        }
        break;
    case Press::LongStart:
        UTTagLogDebug(UTLogTagPointer, "long pressed start");
        cursor_.performDragStart();
        break;
    case Press::LongEnd:
        endLongPress();
        break;
    case Press::None:
        break;
    }
}

void SLEventHandler::highlighter(std::string_view keyPath, uint64_t oldValue, uint64_t newValue) {
    if (keyPath == kActivate) {
        if (newValue != 0) {
            if (!cursor_.controlling() &&
                (SLAppleScriptHelper::isPPTOpen() || SLAppleScriptHelper::isPPTPlay())) {
                cursor_.startControlCursor();
                cursor_.recenterAtScreen(handler_.pickScreen());
            }
        } else if (oldValue != 0) {
            cursor_.performDragEnd();
            cursor_.stopControlCursor();
            // Back to the arrow whether or not the pen was ever on.
            runScript(SLAppleScriptHelper::pptPointerModeAuto());
        }
        return;
    }
    if (keyPath != kHotButtonPressed)
        return;
    const auto penAllowed = [this] {
        return pptShowInFront() && handler_.activate().get() != 0 && cursor_.controlling();
    };
    switch (pressOf(oldValue, newValue)) {
    case Press::Short:
        if (penAllowed())
            runScript(SLAppleScriptHelper::pptPointerModePaint());
        break;
    case Press::LongStart:
        if (penAllowed()) {
            runScript(SLAppleScriptHelper::pptPointerModePaint());
            UTTagLogDebug(UTLogTagPointer, "long pressed start");
            cursor_.performDragStart();
        }
        break;
    case Press::LongEnd:
        endLongPress();
        break;
    case Press::None:
        break;
    }
}

void SLEventHandler::magnifier(std::string_view keyPath, uint64_t oldValue, uint64_t newValue) {
    if (keyPath == kActivate) {
        if (newValue != 0) {
            if (overlaysEmpty(overlays_))
                overlays_.startShowingAtPoint(handler_.pickCenter(), SLOverlayControlLens);
        } else if (oldValue != 0) {
            overlays_.dismissControl(SLOverlayControlLens);
            overlays_.dismissControl(SLOverlayControlMagnifier);
        }
        return;
    }
    if (keyPath != kHotButtonPressed)
        return;
    switch (pressOf(oldValue, newValue)) {
    case Press::Short:
        if (overlaysEmpty(overlays_))
            overlays_.startShowingAtPoint(handler_.pickCenter(), SLOverlayControlLens);
        overlays_.setCenter(handler_.pickCenter(), false);
        break;
    case Press::LongStart:
        if (handler_.activate().get() != 0 && overlaysEmpty(overlays_)) {
            UTTagLogDebug(UTLogTagPointer, "long pressed start");
            overlays_.hide(true, SLOverlayControlLens);
            // The lens is hidden first, so the magnifier's capture does not show it.
            SLMainScheduler().after(Scheduler::Duration(50), [this] {
                overlays_.startShowingAtPoint(overlays_.currentCenter(), SLOverlayControlMagnifier);
            });
        }
        break;
    case Press::LongEnd:
        UTTagLogDebug(UTLogTagPointer, "long pressed end");
        overlays_.hide(false, SLOverlayControlLens);
        overlays_.dismissControl(SLOverlayControlMagnifier);
        break;
    case Press::None:
        break;
    }
}
