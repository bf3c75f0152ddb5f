#pragma once

#include "actions/SLCursorManager.h"
#include "actions/SLEventHandler.h"
#include "actions/SLHIDEventHandler.h"
#include "actions/SLPresentationScreen.h"
#include "overlay/SLBlackoutWindowController.h"
#include "overlay/SLExtraWindowManager.h"
#include "overlay/SLInkLayer.h"

class SLGlobalObjectManager;
class SLModelManager;

// The main thread's half of a presenter event's road, built in order: the overlays, the ink and the
// system cursor, the presentation screen, the dispatcher with the hot-button function in force, and the
// HID event handler the event bridge delivers to. Main thread only.
class SLPresenterRoad {
  public:
    SLPresenterRoad(CursorInjector& injector, PointerLocator& locator, SLGlobalObjectManager& live,
                    SLModelManager& model);
    SLPresenterRoad(const SLPresenterRoad&) = delete;
    SLPresenterRoad& operator=(const SLPresenterRoad&) = delete;

    // The app ends: the hot-button function ends (no lens, ink, blackout, taken cursor or button left
    // down) and the pointer closes.
    void end();

    SLCursorManager cursor;
    SLExtraWindowManager overlays;
    SLInkLayer ink;
    SLBlackoutWindowController blackout;
    SLPresentationScreen screen;
    SLEventHandler dispatcher;
    SLHIDEventHandler handler;
};
