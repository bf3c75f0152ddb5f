#include "actions/SLCursorControlFunction.h"

#include "actions/SLCursorManager.h"
#include "actions/SLHotButtonHelpers.h"
#include "log/UTLog.h"

SLCursorControlFunction::SLCursorControlFunction(const SLHotButtonContext& context)
    : SLActivatedFunction(context, [this] {
          // Giving the cursor back lifts a held button first.
          context_.cursor.stopControlCursor();
      }) {}

void SLCursorControlFunction::shortPress() {
    if (activation_.active() && context_.cursor.controlling()) {
        context_.cursor.performClick();
        return;
    }
    SLTakeCursorToPresentationScreen(context_);
    activation_.start();
}

void SLCursorControlFunction::holdStart() {
    // Without the cursor a button down would stay down: nothing would release it.
    if (!activation_.active() || !context_.cursor.controlling())
        return;
    UTTagLogDebug(UTLogTagPointer, "long pressed start");
    context_.cursor.performDragStart();
}

void SLCursorControlFunction::holdEnd() {
    UTTagLogDebug(UTLogTagPointer, "long pressed end");
    context_.cursor.performDragEnd();
}

void SLCursorControlFunction::move(QPointF difference) {
    context_.cursor.moveCursorDiffer(difference, context_.cursor.dragging());
}
