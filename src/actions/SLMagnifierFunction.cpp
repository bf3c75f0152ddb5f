#include "actions/SLMagnifierFunction.h"

#include "actions/SLPresentationScreen.h"
#include "log/UTLog.h"
#include "overlay/SLExtraWindowManager.h"

SLMagnifierFunction::SLMagnifierFunction(const SLHotButtonContext& context)
    : SLActivatedFunction(context, [this] {
          magnifierDelay_.invalidate();
          context_.overlays.dismissControl(SLOverlayControl::Lens);
          context_.overlays.dismissControl(SLOverlayControl::Magnifier);
      }) {}

void SLMagnifierFunction::shortPress() {
    const QPointF centre = context_.screen.pickCenter();
    if (!context_.overlays.isShowing(SLOverlayControl::Lens))
        context_.overlays.startShowingAtPoint(centre, SLOverlayControl::Lens);
    context_.overlays.setCenter(centre, false);
    activation_.start();
}

void SLMagnifierFunction::holdStart() {
    if (!activation_.active() || context_.overlays.isShowing(SLOverlayControl::Magnifier))
        return;
    UTTagLogDebug(UTLogTagPointer, "long pressed start");
    context_.overlays.hide(true, SLOverlayControl::Lens);
    // Cancelled by the release, the pointer button and the end of the function.
    magnifierDelay_.start(kMagnifierDelay, false, [this] {
        context_.overlays.startShowingAtPoint(context_.overlays.currentCenter(), SLOverlayControl::Magnifier);
    });
}

void SLMagnifierFunction::holdEnd() {
    UTTagLogDebug(UTLogTagPointer, "long pressed end");
    magnifierDelay_.invalidate();
    context_.overlays.hide(false, SLOverlayControl::Lens);
    context_.overlays.dismissControl(SLOverlayControl::Magnifier);
}

void SLMagnifierFunction::move(QPointF difference) {
    context_.overlays.setCenterDiffer(difference.x(), difference.y(), false);
}
