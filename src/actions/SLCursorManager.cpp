#include "actions/SLCursorManager.h"

#include "overlay/SLRectEdges.h"
#include "overlay/SLScreenCache.h"

SLCursorManager::SLCursorManager(CursorInjector& injector, PointerLocator& locator)
    : injector_(injector), locator_(locator) {}

void SLCursorManager::startControlCursor() {
    if (controlling_)
        return;
    controlling_ = true;
    injector_.open();
}

void SLCursorManager::stopControlCursor() {
    if (!controlling_)
        return;
    performDragEnd();
    controlling_ = false;
    injector_.close();
}

bool SLCursorManager::movable() const {
    return !lastClickDate_ || SLMainScheduler().now() - *lastClickDate_ >= kClickSeriesWindow;
}

void SLCursorManager::recenterAtScreen(const SLScreenRef& screen) {
    const QPointF centre = screen ? screen->frame().center() : QPointF(0, 0);
    uncheckMoveCursorCenter(centre, false);
}

void SLCursorManager::moveCursorDiffer(QPointF difference, bool drag) {
    if (!controlling_ || !movable())
        return;
    moveCursorCenter(cursorPoint_ + difference, drag);
}

void SLCursorManager::moveCursorCenter(QPointF point, bool drag) {
    if (!controlling_ || !movable())
        return;
    uncheckMoveCursorCenter(point, drag);
}

void SLCursorManager::uncheckMoveCursorCenter(QPointF point, bool drag) {
    for (const SLScreenRef& screen : SLScreenCache::sharedInstance().allScreens()) {
        if (SLRectHoldsHalfOpen(screen->frame(), point)) {
            currentScreen_ = screen;
            break;
        }
    }
    if (currentScreen_)
        cursorPoint_ = SLClampedToClosedRect(point, currentScreen_->frame());
    const QPointF target = SLPixelPointFromDisplay(SLFlippedPoint(cursorPoint_));
    injector_.warp(target);
    injector_.post({drag ? SLMouseEvent::LeftMouseDragged : SLMouseEvent::MouseMoved, target, 0});
}

void SLCursorManager::readRealPosition() {
    // Without a way to read it back the cursor is where it was last put.
    if (const auto position = locator_.pointerPosition())
        cursorPoint_ = SLFlippedPoint(SLDisplayPointFromPixel(*position));
}

void SLCursorManager::postButton(SLMouseEvent::Type type, int64_t clickState) {
    injector_.post({type, SLPixelPointFromDisplay(SLFlippedPoint(cursorPoint_)), clickState});
}

void SLCursorManager::performClick() {
    readRealPosition();
    int64_t clickState = 0;
    if (movable()) {
        count_ = 1;
    } else {
        count_ = std::min(count_ + 1, kHighestClickCount);
        clickState = static_cast<int64_t>(count_);
    }
    postButton(SLMouseEvent::LeftMouseDown, clickState);
    postButton(SLMouseEvent::LeftMouseUp, clickState);
    lastClickDate_ = SLMainScheduler().now();
}

void SLCursorManager::performDragStart() {
    // A button down while the cursor is free would stay down: every later mouse movement a drag.
    if (!controlling_ || buttonDown_)
        return;
    readRealPosition();
    postButton(SLMouseEvent::LeftMouseDown, 0);
    buttonDown_ = true;
}

void SLCursorManager::performDragEnd() {
    if (!controlling_ || !buttonDown_)
        return;
    readRealPosition();
    postButton(SLMouseEvent::LeftMouseUp, 0);
    buttonDown_ = false;
}
