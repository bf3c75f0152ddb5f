#pragma once

#include <QPointF>
#include <QRectF>

#include <algorithm>

// Which edges of a rectangle hold a point. Screen frames are tested both ways: the overlay keeps
// its centre on a screen including all four edges, while "which screen is this point on" must
// give one answer on an edge two screens share.

// All four edges inside.
inline bool SLRectHoldsClosed(const QRectF& r, QPointF p) {
    return r.x() <= p.x() && p.x() <= r.x() + r.width() && r.y() <= p.y() && p.y() <= r.y() + r.height();
}

// Left and bottom (low y) edges inside, right and top (high y) edges outside: a shared edge
// belongs to the screen on its right (or above, in screen space).
inline bool SLRectHoldsHalfOpen(const QRectF& r, QPointF p) {
    return p.x() >= r.x() && p.x() < r.x() + r.width() && p.y() >= r.y() && p.y() < r.y() + r.height();
}

// The same edges for a rectangle and point of display or pixel space (y downwards), so that a point
// goes through the same screen before and after the flip: left and bottom (high y) edges inside.
inline bool SLDownwardRectHoldsHalfOpen(const QRectF& r, QPointF p) {
    return p.x() >= r.x() && p.x() < r.x() + r.width() && p.y() > r.y() && p.y() <= r.y() + r.height();
}

// The nearest point of the rectangle with all four edges inside.
inline QPointF SLClampedToClosedRect(QPointF p, const QRectF& r) {
    return {std::max(r.x(), std::min(p.x(), r.x() + r.width())),
            std::max(r.y(), std::min(p.y(), r.y() + r.height()))};
}
