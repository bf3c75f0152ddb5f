#include "overlay/SLInkLayer.h"

#include "log/UTLog.h"
#include "overlay/SLScreenCache.h"

#include <algorithm>

void SLInkLayer::beginStroke(QPointF point) {
    const QPointF display = SLFlippedPoint(point);
    strokes_.push_back({{display}, QRectF(display, display)});
    drawing_ = true;
    UTTagLogDebug(UTLogTagPointer, "ink stroke %zu at (%.0f, %.0f)", strokes_.size(), display.x(),
                  display.y());
    drawSegment(display, display);
}

void SLInkLayer::extendStroke(QPointF point) {
    if (!drawing_ || strokes_.empty())
        return;
    SLInkStroke& stroke = strokes_.back();
    const QPointF display = SLFlippedPoint(point);
    const QPointF last = stroke.points.back();
    if (display == last)
        return;
    stroke.points.push_back(display);
    // Not united(): that leaves out an empty rectangle, and a level stroke's bounds are one.
    stroke.bounds.setCoords(
        std::min(stroke.bounds.left(), display.x()), std::min(stroke.bounds.top(), display.y()),
        std::max(stroke.bounds.right(), display.x()), std::max(stroke.bounds.bottom(), display.y()));
    drawSegment(last, display);
}

void SLInkLayer::wipe() {
    drawing_ = false;
    if (strokes_.empty() && windows_.empty())
        return;
    UTTagLogDebug(UTLogTagPointer, "ink wiped: %zu strokes on %zu screens", strokes_.size(), windows_.size());
    windows_.clear();
    // The memory goes too: ink that is off holds nothing.
    std::vector<SLInkStroke>().swap(strokes_);
}

void SLInkLayer::drawSegment(QPointF from, QPointF to) {
    const double reach = SLInk::kWidth / 2 + 1;
    const QRectF area = QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach);
    for (const SLScreenRef& screen : SLScreenCache::sharedInstance().allScreens()) {
        if (screen->displayBounds().intersects(area))
            windowFor(screen).segmentAdded(from, to);
    }
}

SLInkWindow& SLInkLayer::windowFor(const SLScreenRef& screen) {
    for (const auto& window : windows_) {
        if (window->screen() == screen || window->screen()->displayID() == screen->displayID())
            return *window;
    }
    windows_.push_back(std::make_unique<SLInkWindow>(strokes_, screen));
    return *windows_.back();
}
