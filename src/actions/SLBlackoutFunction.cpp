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

// On the presentation worker.
SLBlackoutFunction::Outcome SLBlackoutFunction::actOnTheShow() {
    const auto run = [](const std::string& command) { SLAppleScriptHelper::runProcess(command, nullptr); };
    if (SLAppleScriptHelper::isKeynoteOpen()) {
        if (!SLAppleScriptHelper::isKeynotePlay()) {
            run(SLAppleScriptHelper::keynotePlay());
            return {false, SLAppleScriptHelper::keynoteBlack()};
        }
        run(SLAppleScriptHelper::keynoteBlack());
        return {};
    }
    if (!SLAppleScriptHelper::isPPTOpen()) {
        UTLogDebug("Neither keynote or PPT is open, directly show blackout screen.");
        return {true, {}};
    }
    if (!SLAppleScriptHelper::isPPTPlay()) {
        UTLogDebug("ppt not playing");
        run(SLAppleScriptHelper::pptPlay());
        return {false, SLAppleScriptHelper::pptBlack()};
    }
    run(SLAppleScriptHelper::pptBlack());
    return {};
}

void SLBlackoutFunction::blackOutTheShow() {
    ticket_.ask<Outcome>(actOnTheShow, [this](Outcome outcome) {
        if (outcome.ownBlackout)
            context_.blackout.showOnScreen(context_.screen.pickScreen());
        else if (!outcome.blackAfterStart.empty())
            startThenBlack_.start(kStartThenBlackDelay, false,
                                  [black = outcome.blackAfterStart] { SLRunSlideShowScript(black); });
    });
}

// The pointer takes over: a blackout still on its way does not cover it.
void SLBlackoutFunction::pointerButton() {
    ticket_.drop();
    context_.blackout.dismiss();
}

void SLBlackoutFunction::end() {
    ticket_.drop();
    context_.blackout.dismiss();
}
