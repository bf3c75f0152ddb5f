#pragma once

#include <QPointF>
#include <QRect>

#include <optional>
#include <vector>

// Relative pointer motion on a desktop that keeps the pointer on its monitors (Mutter): a move that
// would leave every monitor stops at the edge of the monitor the pointer is on, its last pixel
// inside. From there the pointer can be brought to one known place wherever it started: pushes
// far towards a corner, and short steps over into the neighbouring monitor, until every monitor's
// start ends in the same corner. Never towards the top-left: GNOME opens its overview when the
// pointer hits the primary monitor's top-left corner.
struct SLPointerHoming {
    // Relative moves, in order.
    std::vector<QPointF> moves;
    // Where they leave the pointer, in layout pixels.
    QPointF end;

    // Null for no monitors, or a layout where no corner can be reached from every monitor.
    static std::optional<SLPointerHoming> plan(const std::vector<QRect>& monitors);
    // Where a pointer at from ends after a relative move by delta.
    static QPointF move(const std::vector<QRect>& monitors, QPointF from, QPointF delta);
};
