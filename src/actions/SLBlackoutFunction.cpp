#include "actions/SLBlackoutFunction.h"

#include "actions/SLHotButtonHelpers.h"
#include "actions/SLPresentationScreen.h"
#include "log/UTLog.h"
#include "overlay/SLBlackoutWindowController.h"
#include "presentation/SLAppleScriptHelper.h"

void SLBlackoutFunction::shortPress() {
    if (holdOff_.isValid())
        return;
    holdOff_.start(kShortPressHoldOff, false, [] {});
    // Our own blackout stands in for a presentation application; the next press lifts it.
    if (context_.blackout.isShowing())
        context_.blackout.dismiss();
    else
        blackOutTheShow();
}

void SLBlackoutFunction::blackOutTheShow() {
    const auto startThenBlack = [this](std::string play, std::string black) {
        SLRunSlideShowScript(play);
        startThenBlack_.start(kStartThenBlackDelay, false, [black] { SLRunSlideShowScript(black); });
    };
    if (SLAppleScriptHelper::isKeynoteOpen()) {
        if (!SLAppleScriptHelper::isKeynotePlay())
            startThenBlack(SLAppleScriptHelper::keynotePlay(), SLAppleScriptHelper::keynoteBlack());
        else
            SLRunSlideShowScript(SLAppleScriptHelper::keynoteBlack());
    } else if (!SLAppleScriptHelper::isPPTOpen()) {
        UTLogDebug("Neither keynote or PPT is open, directly show blackout screen.");
        context_.blackout.showOnScreen(context_.screen.pickScreen());
    } else if (!SLAppleScriptHelper::isPPTPlay()) {
        UTLogDebug("ppt not playing");
        startThenBlack(SLAppleScriptHelper::pptPlay(), SLAppleScriptHelper::pptBlack());
    } else {
        SLRunSlideShowScript(SLAppleScriptHelper::pptBlack());
    }
}

void SLBlackoutFunction::pointerButton() {
    context_.blackout.dismiss();
}

void SLBlackoutFunction::end() {
    context_.blackout.dismiss();
}
