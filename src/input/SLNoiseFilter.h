#pragma once

#include "input/SLZodivozuzEvent.h"

#include <QPointF>

#include <cstdint>
#include <vector>

class SLPresenterEventReceiver;

// The motion gate and noise filter between presenter events and pointer movement: movements
// right after a still event are held back, and a jump far from the recent mean is replaced by
// the movement delivered last. The event bridge owns it. Main thread only.
class SLNoiseFilter {
  public:
    static constexpr size_t kHistory = 8;
    static constexpr uint64_t kSettleEvents = 6;
    static constexpr double kNoiseDistanceSquared = 160000.0; // 400 from the recent mean

    SLNoiseFilter();

    // Passes one event's movement on to the receiver (which may be null) or holds it back.
    void pass(const SLZodivozuzEvent& event, SLPresenterEventReceiver* handler);

    const std::vector<QPointF>& recentDiffer() const { return recentDiffer_; }
    // Keeps the history at exactly eight points: missing ones are zero, extra old ones go.
    void setRecentDiffer(std::vector<QPointF> points);
    QPointF lastUsed() const { return lastUsed_; }
    uint64_t preventCount() const { return preventCount_; }

  private:
    QPointF filtered(QPointF movement);

    std::vector<QPointF> recentDiffer_; // oldest first
    QPointF lastUsed_;
    uint64_t preventCount_ = 0;
};
