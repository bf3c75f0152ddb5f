#include "platform/gnome/SLPointerHoming.h"

#include <algorithm>

namespace {

bool contains(const QRect& monitor, QPointF point) {
    return point.x() >= monitor.left() && point.x() < monitor.left() + monitor.width() &&
           point.y() >= monitor.top() && point.y() < monitor.top() + monitor.height();
}

// Pushes go farther than any layout reaches; steps cross one shared edge.
constexpr double kPush = 1e6;
constexpr double kStep = 2;

} // namespace

QPointF SLPointerHoming::move(const std::vector<QRect>& monitors, QPointF from, QPointF delta) {
    const QPointF to = from + delta;
    if (std::any_of(monitors.begin(), monitors.end(),
                    [&](const QRect& monitor) { return contains(monitor, to); }))
        return to;
    const auto current = std::find_if(monitors.begin(), monitors.end(),
                                      [&](const QRect& monitor) { return contains(monitor, from); });
    if (current == monitors.end())
        return from;
    return QPointF(
        std::clamp(to.x(), double(current->left()), double(current->left() + current->width() - 1)),
        std::clamp(to.y(), double(current->top()), double(current->top() + current->height() - 1)));
}

std::optional<SLPointerHoming> SLPointerHoming::plan(const std::vector<QRect>& monitors) {
    if (monitors.empty())
        return std::nullopt;
    // Towards the bottom-right, the top-right, then the bottom-left.
    for (const QPointF direction : {QPointF(1, 1), QPointF(1, -1), QPointF(-1, 1)}) {
        std::vector<QPointF> pointers;
        for (const QRect& monitor : monitors)
            pointers.push_back(QRectF(monitor).center());
        SLPointerHoming homing;
        const auto apply = [&](QPointF delta) {
            homing.moves.push_back(delta);
            for (QPointF& pointer : pointers)
                pointer = move(monitors, pointer, delta);
            return std::all_of(pointers.begin(), pointers.end(),
                               [&](QPointF p) { return p == pointers.front(); });
        };
        // Each round crosses at least one edge while the starts still differ.
        for (size_t round = 0; round <= monitors.size(); ++round) {
            if (apply(direction * kPush)) {
                homing.end = pointers.front();
                return homing;
            }
            apply(QPointF(direction.x() * kStep, 0));
            if (apply(direction * kPush)) {
                homing.end = pointers.front();
                return homing;
            }
            apply(QPointF(0, direction.y() * kStep));
        }
    }
    return std::nullopt;
}
