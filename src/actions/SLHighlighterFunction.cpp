#include "actions/SLHighlighterFunction.h"

#include "actions/SLCursorManager.h"
#include "actions/SLHotButtonHelpers.h"
#include "actions/SLPresentationScreen.h"
#include "log/UTLog.h"
#include "overlay/SLExtraWindowManager.h"
#include "overlay/SLInkLayer.h"
#include "presentation/SLAppleScriptHelper.h"

SLHighlighterPen SLHighlighterPenFor(bool showRunning, bool showInFront) {
    return showRunning && showInFront ? SLHighlighterPen::Show : SLHighlighterPen::Ink;
}

SLHighlighterFunction::SLHighlighterFunction(const SLHotButtonContext& context)
    : SLActivatedFunction(context, [this] { ended(); }) {}

// On the presentation worker; asked in this order, stopping at the first no.
SLHighlighterFunction::Show SLHighlighterFunction::askTheShow() {
    const bool running = SLAppleScriptHelper::isPPTOpen() && SLAppleScriptHelper::isPPTPlay();
    return {running, running && SLAppleScriptHelper::isPPTFrontmost()};
}

bool SLHighlighterFunction::showPenServes(const Show& show) const {
    return activation_.active() && pen_ == SLHighlighterPen::Show && context_.cursor.controlling() &&
           show.running && show.inFront;
}

void SLHighlighterFunction::activationEnd() {
    pressTicket_.drop();
    holdTicket_.drop();
    SLActivatedFunction::activationEnd();
}

void SLHighlighterFunction::ended() {
    if (pen_ == SLHighlighterPen::Ink) {
        context_.overlays.dismissControl(SLOverlayControl::Pen);
        context_.ink.wipe();
        pen_ = SLHighlighterPen::Show;
        return;
    }
    context_.cursor.stopControlCursor();
    // Back to the arrow whether or not the pen was ever on.
    SLRunSlideShowScript(SLAppleScriptHelper::pptPointerModeAuto());
}

void SLHighlighterFunction::shortPress() {
    if (activation_.active() && pen_ == SLHighlighterPen::Ink) {
        // A press while the pen is ready wipes the ink and keeps the pen.
        context_.ink.wipe();
        activation_.renew();
        return;
    }
    pressTicket_.ask<Show>(askTheShow, [this](Show show) {
        if (!activation_.active())
            ready(SLHighlighterPenFor(show.running, show.inFront));
        if (showPenServes(show))
            SLRunSlideShowScript(SLAppleScriptHelper::pptPointerModePaint());
    });
}

void SLHighlighterFunction::ready(SLHighlighterPen pen) {
    pen_ = pen;
    UTTagLogDebug(UTLogTagPointer, "highlighter with %s",
                  pen_ == SLHighlighterPen::Ink ? "our ink" : "the show's pen");
    if (pen_ == SLHighlighterPen::Ink) {
        readyInk();
        return;
    }
    activation_.start();
    if (!context_.cursor.controlling())
        SLTakeCursorToPresentationScreen(context_);
}

void SLHighlighterFunction::readyInk() {
    const QPointF centre = context_.screen.pickCenter();
    context_.overlays.startShowingAtPoint(centre, SLOverlayControl::Pen);
    activation_.start();
}

void SLHighlighterFunction::holdStart() {
    held_ = true;
    if (!activation_.active())
        return;
    if (pen_ == SLHighlighterPen::Ink) {
        UTTagLogDebug(UTLogTagPointer, "ink stroke start");
        context_.ink.beginStroke(context_.overlays.currentCenter());
        activation_.renew();
        return;
    }
    holdTicket_.ask<Show>(askTheShow, [this](Show show) {
        // A release before the answer leaves no button down.
        if (!held_ || !showPenServes(show))
            return;
        SLRunSlideShowScript(SLAppleScriptHelper::pptPointerModePaint());
        UTTagLogDebug(UTLogTagPointer, "long pressed start");
        context_.cursor.performDragStart();
    });
}

void SLHighlighterFunction::holdEnd() {
    held_ = false;
    holdTicket_.drop();
    if (pen_ == SLHighlighterPen::Ink) {
        UTTagLogDebug(UTLogTagPointer, "ink stroke end");
        context_.ink.endStroke();
        activation_.renew();
        return;
    }
    UTTagLogDebug(UTLogTagPointer, "long pressed end");
    context_.cursor.performDragEnd();
}

void SLHighlighterFunction::move(QPointF difference) {
    if (pen_ == SLHighlighterPen::Ink) {
        if (!activation_.active())
            return;
        context_.overlays.setCenterDiffer(difference.x(), difference.y(), false);
        if (context_.ink.drawing())
            context_.ink.extendStroke(context_.overlays.currentCenter());
        return;
    }
    context_.cursor.moveCursorDiffer(difference, context_.cursor.dragging());
}
