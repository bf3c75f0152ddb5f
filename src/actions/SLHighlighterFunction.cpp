#include "actions/SLHighlighterFunction.h"

#include "actions/SLCursorManager.h"
#include "actions/SLHotButtonHelpers.h"
#include "log/UTLog.h"
#include "presentation/SLAppleScriptHelper.h"

SLHighlighterFunction::SLHighlighterFunction(const SLHotButtonContext& context)
    : SLActivatedFunction(context, [this] {
          context_.cursor.stopControlCursor();
          // Back to the arrow whether or not the pen was ever on.
          SLRunSlideShowScript(SLAppleScriptHelper::pptPointerModeAuto());
      }) {}

bool SLHighlighterFunction::penAllowed() const {
    // Asked in this order, stopping at the first no.
    return activation_.active() && context_.cursor.controlling() && SLAppleScriptHelper::isPPTOpen() &&
           SLAppleScriptHelper::isPPTPlay() && SLAppleScriptHelper::isPPTFrontmost();
}

void SLHighlighterFunction::shortPress() {
    if (!activation_.active()) {
        activation_.start();
        if (!context_.cursor.controlling() &&
            (SLAppleScriptHelper::isPPTOpen() || SLAppleScriptHelper::isPPTPlay()))
            SLTakeCursorToPresentationScreen(context_);
    }
    if (penAllowed())
        SLRunSlideShowScript(SLAppleScriptHelper::pptPointerModePaint());
}

void SLHighlighterFunction::holdStart() {
    if (!penAllowed())
        return;
    SLRunSlideShowScript(SLAppleScriptHelper::pptPointerModePaint());
    UTTagLogDebug(UTLogTagPointer, "long pressed start");
    context_.cursor.performDragStart();
}

void SLHighlighterFunction::holdEnd() {
    UTTagLogDebug(UTLogTagPointer, "long pressed end");
    context_.cursor.performDragEnd();
}

void SLHighlighterFunction::move(QPointF difference) {
    context_.cursor.moveCursorDiffer(difference, context_.cursor.dragging());
}
