#pragma once

#include "platform/gnome/SLPointerHoming.h"

#include <QPointF>
#include <QRect>

#include <optional>
#include <vector>

// Absolute positions turned into relative moves (GNOME's remote desktop without a screen cast):
// the pointer is first pushed to a known corner (SLPointerHoming), and every later position is a
// difference from the last one. Main thread.
class SLRelativePointer {
  public:
    // A session starts on these monitors (layout pixels): the pointer's place is unknown.
    // False when no corner of the layout can be reached from every monitor.
    bool start(const std::vector<QRect>& monitors);
    // The pointer's place is unknown again (the user's own mouse may have moved it).
    void forget() { position_.reset(); }
    // The moves that take the pointer to position, the homing pushes first when its place is
    // unknown; none when it is there already or cannot be known.
    std::vector<QPointF> movesTo(QPointF position);

  private:
    std::optional<SLPointerHoming> homing_;
    std::optional<QPointF> position_;
};
