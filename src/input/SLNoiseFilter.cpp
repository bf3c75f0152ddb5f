#include "input/SLNoiseFilter.h"

#include "input/SLPresenterEventReceiver.h"
#include "log/UTLog.h"

#include <cstdlib>

SLNoiseFilter::SLNoiseFilter() : recentDiffer_(kHistory, QPointF(0, 0)) {}

void SLNoiseFilter::setRecentDiffer(std::vector<QPointF> points) {
    if (points.size() > kHistory)
        points.erase(points.begin(), points.end() - kHistory);
    points.insert(points.begin(), kHistory - points.size(), QPointF(0, 0));
    recentDiffer_ = std::move(points);
}

void SLNoiseFilter::pass(const SLZodivozuzEvent& event, SLPresenterEventReceiver* handler) {
    const bool moves =
        std::abs(static_cast<int64_t>(event.dx)) >= 2 || std::abs(static_cast<int64_t>(event.dy)) >= 2;
    if (preventCount_ >= kSettleEvents && moves) {
        const QPointF movement = filtered(QPointF(event.dx, event.dy));
        if (handler != nullptr) {
            if (event.cursorPressed == 1)
                handler->receivePointerPosition(movement.x(), movement.y());
            else
                handler->receiveMousePosition(movement.x(), movement.y());
        }
    } else {
        preventCount_ += 1;
    }
    if (event.dx == 0 && event.dy == 0)
        preventCount_ = 0;
}

QPointF SLNoiseFilter::filtered(QPointF movement) {
    QPointF sum(0, 0);
    for (const QPointF& point : recentDiffer_)
        sum += point;
    const QPointF mean = sum * 0.125;
    const double dx = mean.x() - movement.x();
    const double dy = mean.y() - movement.y();
    QPointF deliver = movement;
    if (dx * dx + dy * dy > kNoiseDistanceSquared) {
        deliver = lastUsed_;
        UTTagLogDebug(UTLogTagPointer, "Noise!");
    }
    // The raw movement joins the history even when it was replaced.
    recentDiffer_.push_back(movement);
    recentDiffer_.erase(recentDiffer_.begin());
    lastUsed_ = deliver;
    return deliver;
}
