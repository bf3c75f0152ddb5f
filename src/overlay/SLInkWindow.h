#pragma once

#include "overlay/SLOverlayWindow.h"
#include "overlay/SLScreen.h"
#include "platform/core/SLTimer.h"
#include "platform/session/SLOverlaySurface.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <vector>

// One stroke of ink: the presenter's points while the hot button was held, in display space.
struct SLInkStroke {
    std::vector<QPointF> points;
    // The points' bounds, without the ink's width.
    QRectF bounds;
};

// The ink's look: red, 4 points wide at every scale factor, round at its ends and joins.
struct SLInk {
    static constexpr double kWidth = 4;
    static QColor color() { return {255, 0, 0}; }
};

// Draws the strokes that touch an area of a screen whose display top-left is origin (the area in
// the screen's own points), smoothly (anti-aliased, joined). What is drawn outside the area is
// left to the painter's clip.
void SLDrawInk(QPainter& painter, const std::vector<SLInkStroke>& strokes, QPointF origin,
               const QRectF& area);

// One screen's ink: a window over the screen, above all others and letting clicks through, that
// shows the layer's strokes falling on the screen. It draws from the strokes themselves, so the
// only picture of the ink it holds is the window system's own (Qt's backing store) or, on a
// compositor's surface, one picture of the screen.
//
// Blended where a compositor blends; without one the window is red and cut to the ink's shape, so
// it shows no dark box; an XWayland window is blended and cut to the ink's shape and a pixel round
// it (see SLOverlayWindow for why). The outlines of the segments drawn since the last frame go to
// the shape once a frame, added to it, however long the ink already is: each change of shape costs
// the X server work that grows with the shape. On the compositor's surfaces (layer shell) the
// screen's picture is drawn a segment at a time and shown at most once a frame. Main thread only.
class SLInkWindow : public QWidget {
  public:
    // The time between two pictures given to a compositor's surface, or two changes of shape.
    static constexpr Scheduler::Duration kFrameInterval{16};

    SLInkWindow(const std::vector<SLInkStroke>& strokes, SLScreenRef screen);
    ~SLInkWindow() override;

    const SLScreenRef& screen() const { return screen_; }
    const SLOverlayLook& look() const { return look_; }
    // A segment of the last stroke, from one point to the next (the same point for a stroke's
    // first), in display space: the window draws what of it falls on its screen.
    void segmentAdded(QPointF from, QPointF to);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The segment's outline in the window's own pixels, and a pixel round it when blended.
    QRegion outlinePixels(QPointF from, QPointF to, double ratio) const;
    void addNewShape();
    void drawOnSurface(QPointF from, QPointF to);

    const std::vector<SLInkStroke>& strokes_;
    const SLScreenRef screen_;
    const SLOverlayLook look_;
    // The screen's display top-left: window coordinates are display space less this.
    const QPointF origin_;
    // The outlines not yet in the shape, in pixels.
    QRegion newShape_;
    // Where the window system cannot add to a shape: the whole shape so far, in points.
    QRegion shape_;
    std::unique_ptr<SLOverlaySurface> surface_;
    bool surfaceAsked_ = false;
    QImage surfacePicture_;
    SLTimer frame_;
};
