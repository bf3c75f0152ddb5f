#include "overlay/SLInkWindow.h"

#include "log/UTLog.h"
#include "platform/session/SLWindowSystemRect.h"
#include "platform/x11/X11WindowShape.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// Whether the segment's bounding box meets the area; a level or upright segment has an empty box,
// which QRectF::intersects would never count.
bool touches(QPointF a, QPointF b, const QRectF& area) {
    return std::min(a.x(), b.x()) <= area.right() && std::max(a.x(), b.x()) >= area.left() &&
           std::min(a.y(), b.y()) <= area.bottom() && std::max(a.y(), b.y()) >= area.top();
}

QPen inkPen() {
    return QPen(SLInk::color(), SLInk::kWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

void SLDrawInk(QPainter& painter, const std::vector<SLInkStroke>& strokes, QPointF origin,
               const QRectF& area) {
    const double reach = SLInk::kWidth / 2 + 1;
    const QRectF wanted = area.translated(origin).adjusted(-reach, -reach, reach, reach);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(inkPen());
    painter.translate(-origin);
    // Neighbouring segments that touch the area go as one line, so their joins are drawn once.
    std::vector<QPointF> run;
    const auto flush = [&] {
        if (run.size() > 1)
            painter.drawPolyline(run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    for (const SLInkStroke& stroke : strokes) {
        if (stroke.points.empty() || !touches(stroke.bounds.topLeft(), stroke.bounds.bottomRight(), wanted))
            continue;
        if (stroke.points.size() == 1) {
            painter.drawPoint(stroke.points.front());
            continue;
        }
        for (size_t i = 1; i < stroke.points.size(); ++i) {
            const QPointF a = stroke.points[i - 1], b = stroke.points[i];
            if (!touches(a, b, wanted)) {
                flush();
                continue;
            }
            if (run.empty())
                run.push_back(a);
            run.push_back(b);
        }
        flush();
    }
    painter.restore();
}

SLInkWindow::SLInkWindow(const std::vector<SLInkStroke>& strokes, SLScreenRef screen)
    : strokes_(strokes), screen_(std::move(screen)), look_(SLOverlayLook::now()),
      origin_(screen_->displayBounds().topLeft()) {
    SLPrepareOverlayWindow(*this, look_);
    setGeometry(screen_->qtGeometry().toAlignedRect());
    if (look_.onSurfaces)
        return;
    show();
    // A slide show that went full screen after us would otherwise cover the ink.
    raise();
}

SLInkWindow::~SLInkWindow() {
    UTLogDebug("ink window closed on %@", screen_->name());
}

QRegion SLInkWindow::outlinePixels(QPointF from, QPointF to, double ratio) const {
    QPainterPath line((from - origin_) * ratio);
    line.lineTo((to - origin_) * ratio);
    QPainterPathStroker stroker;
    // A blended window keeps a pixel round the ink for its soft edge.
    stroker.setWidth(SLInk::kWidth * ratio + (look_.compositing ? 2 : 0));
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath outline = stroker.createStroke(line);
    if (from == to) // a stroke's first point: a dot
        outline.addEllipse((from - origin_) * ratio, stroker.width() / 2, stroker.width() / 2);
    QRegion pixels;
    for (const QPolygonF& polygon : outline.toFillPolygons())
        pixels += QRegion(polygon.toPolygon(), Qt::WindingFill);
    return pixels;
}

void SLInkWindow::segmentAdded(QPointF from, QPointF to) {
    if (look_.onSurfaces) {
        drawOnSurface(from, to);
        return;
    }
    if (!look_.compositing || look_.cutToShape) {
        newShape_ += outlinePixels(from, to, devicePixelRatioF());
        if (!frame_.isValid())
            frame_.start(kFrameInterval, false, [this] { addNewShape(); });
    }
    const double reach = SLInk::kWidth / 2 + 2;
    update(QRectF(from - origin_, to - origin_)
               .normalized()
               .adjusted(-reach, -reach, reach, reach)
               .toAlignedRect());
}

void SLInkWindow::addNewShape() {
    const QRegion pixels = std::exchange(newShape_, QRegion());
    if (windowHandle() != nullptr && SLAddToWindowShape(*windowHandle(), pixels))
        return;
    // Where the window system cannot add to a shape (no X11), the whole shape goes, in points.
    const double ratio = devicePixelRatioF();
    for (const QRect& rect : pixels)
        shape_ += QRectF(QPointF(rect.topLeft()) / ratio, QSizeF(rect.size()) / ratio).toAlignedRect();
    setMask(shape_);
}

void SLInkWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!look_.compositing) {
        // Only the ink's shape shows: red through and through.
        painter.fillRect(event->rect(), SLInk::color());
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(event->rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    SLDrawInk(painter, strokes_, origin_, QRectF(event->rect()));
}

void SLInkWindow::drawOnSurface(QPointF from, QPointF to) {
    if (surfacePicture_.isNull()) {
        // Asked once: a screen without a surface shows no ink, and says so once.
        if (std::exchange(surfaceAsked_, true))
            return;
        QScreen* screen = screen_->qscreen();
        if (screen != nullptr)
            surface_ = SLOverlaySurfaceFactoryInUse()(screen->name(), SLWindowSystemRect(*screen));
        if (!surface_) {
            UTLogWarn("no overlay surface on %@: its ink is not shown", screen_->name());
            return;
        }
        const double ratio = screen->devicePixelRatio();
        surfacePicture_ =
            QImage((screen_->displayBounds().size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        surfacePicture_.fill(Qt::transparent);
        surfacePicture_.setDevicePixelRatio(ratio);
    }
    QPainter painter(&surfacePicture_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(inkPen());
    if (from == to) // a stroke's first point: a dot
        painter.drawPoint(from - origin_);
    else
        painter.drawLine(from - origin_, to - origin_);
    painter.end();
    if (!frame_.isValid())
        frame_.start(kFrameInterval, false, [this] { surface_->show(surfacePicture_, QPoint(0, 0)); });
}
