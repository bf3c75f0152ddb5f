#pragma once

#include "FakeScreenSource.h"
#include "ManualPresentationWorker.h"
#include "RecordingCursorInjector.h"
#include "VirtualScheduler.h"
#include "actions/SLActivation.h"
#include "actions/SLCursorManager.h"
#include "actions/SLEventHandler.h"
#include "actions/SLGlobalObjectManager.h"
#include "actions/SLHIDEventHandler.h"
#include "actions/SLMagnifierFunction.h"
#include "actions/SLPresentationScreen.h"
#include "model/SLModelManager.h"
#include "overlay/SLBlackoutWindowController.h"
#include "overlay/SLExtraWindowManager.h"
#include "overlay/SLInkLayer.h"
#include "overlay/SLScreenCache.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// The handler, the dispatcher and its functions over the session's two screens side by side (LEFT
// 0-1440, RIGHT 1440-2880, 900 high), a recording cursor, real overlay windows and the settings
// in force, in virtual time. The receiver is present and the presenter paired.
class ActionsTest : public ::testing::Test {
  protected:
    ActionsTest() {
        device().setButtonSetting(SLButtonSettingBlackout);
        device().setPresentDesktop(SLPresentDesktop::Primary);
        device().setPointerSpeed(2);
        SLGlobalObjectManager::sharedInstance().setDongleInsert(true);
        SLGlobalObjectManager::sharedInstance().setPaired(true);
    }
    ~ActionsTest() override {
        for (SLOverlayControl control : {SLOverlayControl::Pointer, SLOverlayControl::Lens,
                                         SLOverlayControl::Magnifier, SLOverlayControl::Pen})
            overlays.dismissControl(control);
        blackout.dismiss();
    }

    static SLDevice& device() { return *SLModelManager::sharedInstance().settingDevice(); }
    static SLScreenRef screen(size_t index) { return SLScreenCache::sharedInstance().allScreens().at(index); }
    size_t windowsOf(SLOverlayControl control) const {
        if (control == SLOverlayControl::Magnifier)
            return overlays.mwcs().value_or(SLMagnifierWindowControllerList{}).size();
        size_t count = 0;
        for (const auto& controller : overlays.pwcs().value_or(SLPointerWindowControllerList{}))
            count += controller->control() == control ? 1 : 0;
        return count;
    }
    bool active() { return dispatcher.function().active(); }
    // The receiver reports a short press once; the events after it carry the button up.
    void shortPress() {
        handler.didPressHotButton(SLHotButtonState::Short);
        handler.didPressHotButton(SLHotButtonState::Up);
    }
    void hold() { handler.didPressHotButton(SLHotButtonState::Held); }
    void release() { handler.didPressHotButton(SLHotButtonState::Up); }
    void pointerButton() {
        handler.didPressPointerButton(true);
        handler.didPressPointerButton(false);
    }

    FakeScreenSource screens{FakeScreenSource::sideBySide()};
    ManualPresentationWorker worker;
    SLScopedPresentationWorker scopedWorker{worker};
    VirtualScheduler clock;
    SLScopedMainScheduler scopedClock{clock};
    RecordingCursorInjector system;
    SLCursorManager cursor{system, system};
    SLExtraWindowManager overlays;
    SLInkLayer ink;
    SLBlackoutWindowController blackout;
    SLPresentationScreen presentation{overlays, device()};
    SLEventHandler dispatcher{SLHotButtonContext{cursor, overlays, blackout, presentation, ink}, device()};
    SLHIDEventHandler handler{dispatcher, overlays, presentation, SLGlobalObjectManager::sharedInstance(),
                              SLModelManager::sharedInstance()};
};
