#pragma once

#include "overlay/SLInkWindow.h"

#include <QPointF>

#include <memory>
#include <vector>

// The highlighter's ink over all screens: the strokes drawn so far and, for each screen they touch,
// one ink window (opened by the first stroke that reaches the screen). Wiped, it holds nothing:
// no strokes and no windows. Points come in screen space, as the overlays' centre. Main thread
// only.
class SLInkLayer {
  public:
    SLInkLayer() = default;
    SLInkLayer(const SLInkLayer&) = delete;
    SLInkLayer& operator=(const SLInkLayer&) = delete;

    // Starts a stroke at a point (a dot until the point moves); a stroke still being drawn ends.
    void beginStroke(QPointF point);
    // The stroke being drawn goes on to the point, joined to the last one; nothing without one.
    void extendStroke(QPointF point);
    void endStroke() { drawing_ = false; }
    // Removes all ink and closes its windows.
    void wipe();

    bool drawing() const { return drawing_; }
    bool isEmpty() const { return strokes_.empty(); }
    const std::vector<SLInkStroke>& strokes() const { return strokes_; }
    const std::vector<std::unique_ptr<SLInkWindow>>& windows() const { return windows_; }

  private:
    // Shows the segment (display space) on each screen it touches.
    void drawSegment(QPointF from, QPointF to);
    SLInkWindow& windowFor(const SLScreenRef& screen);

    std::vector<SLInkStroke> strokes_;
    std::vector<std::unique_ptr<SLInkWindow>> windows_;
    bool drawing_ = false;
};
