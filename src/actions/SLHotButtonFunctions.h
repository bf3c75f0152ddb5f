#pragma once

#include "actions/SLHotButtonFunction.h"
#include "model/SLDevice.h"

#include <memory>

class SLCursorManager;
class SLExtraWindowManager;
class SLBlackoutWindowController;
class SLInkLayer;
class SLPresentationScreen;

// What the hot-button functions act on, shared by all of them. Main thread only.
struct SLHotButtonContext {
    SLCursorManager& cursor;
    SLExtraWindowManager& overlays;
    SLBlackoutWindowController& blackout;
    const SLPresentationScreen& screen;
    SLInkLayer& ink;
};

// The function of a button setting, from one table; nothing for a setting the table does not know.
std::unique_ptr<SLHotButtonFunction> SLMakeHotButtonFunction(SLButtonSetting setting,
                                                             const SLHotButtonContext& context);
