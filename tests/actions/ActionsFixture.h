#pragma once

#include "FakeScreenSource.h"
#include "RecordingCursorInjector.h"
#include "VirtualScheduler.h"
#include "actions/SLCursorManager.h"
#include "actions/SLEventHandler.h"
#include "actions/SLGlobalObjectManager.h"
#include "actions/SLHIDEventHandler.h"
#include "model/SLModelManager.h"
#include "overlay/SLBlackoutWindowController.h"
#include "overlay/SLExtraWindowManager.h"
#include "overlay/SLScreenCache.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// The handler and the dispatcher over the session's two screens side by side (LEFT 0-1440, RIGHT
// 1440-2880, 900 high), a recording cursor, real overlay windows and the settings in force, in
// virtual time. The receiver is present and the presenter paired.
class ActionsTest : public ::testing::Test {
  protected:
    ActionsTest() {
        device().setButtonSetting(SLButtonSettingBlackout);
        device().setPresentDesktop(0);
        device().setPointerSpeed(2);
        SLGlobalObjectManager::sharedInstance().setDongleInsert(1);
        SLGlobalObjectManager::sharedInstance().setPairedState(1);
        dispatcher.startObserving();
    }
    ~ActionsTest() override {
        for (uint64_t control : {1, 2, 3})
            overlays.dismissControl(control);
        blackout.dismiss();
    }

    static SLDevice& device() { return *SLModelManager::sharedInstance().settingDevice(); }
    static SLScreenRef screen(size_t index) { return SLScreenCache::sharedInstance().allScreens().at(index); }
    size_t windowsOf(uint64_t control) const {
        size_t count = 0;
        for (const auto& controller : overlays.pwcs().value_or(SLPointerWindowControllerList{}))
            count += controller->control() == control ? 1 : 0;
        if (control == SLOverlayControlMagnifier)
            count = overlays.mwcs().value_or(SLMagnifierWindowControllerList{}).size();
        return count;
    }
    void shortPress() {
        handler.didPressHotButton(1);
        clock.advance(SLHIDEventHandler::kShortPressReset);
    }

    FakeScreenSource screens{FakeScreenSource::sideBySide()};
    VirtualScheduler clock;
    SLScopedMainScheduler scopedClock{clock};
    RecordingCursorInjector system;
    SLCursorManager cursor{system, system};
    SLExtraWindowManager overlays;
    SLBlackoutWindowController blackout;
    SLHIDEventHandler handler{cursor, overlays, blackout};
    SLEventHandler dispatcher{handler, cursor, overlays, blackout};
};
