#include "overlay/SLOverlayWindow.h"

#include "platform/session/SLSession.h"
#include "platform/session/SLWindowSystemRect.h"
#include "platform/x11/CompositorProbe.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// A shape that shows nothing: an empty region would remove the shape and show the whole window.
const QRegion kNothing(-1, -1, 1, 1);

// Solid colour where the image is at least half opaque, nothing elsewhere.
QImage opaqueImage(const QImage& image) {
    const QImage source = image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage opaque(source.size(), QImage::Format_ARGB32);
    const int width = source.width(), height = source.height();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = qAlpha(in[x]) >= 128 ? (qUnpremultiply(in[x]) | 0xFF000000u) : 0u;
    }
    return opaque;
}

bool isDrawnBlock(const QImage& opaque, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, opaque.width() - 1);
    y1 = std::min(y1, opaque.height() - 1);
    if (x0 > x1 || y0 > y1)
        return false;
    for (int y = y0; y <= y1; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        for (int x = x0; x <= x1; ++x) {
            if (qAlpha(line[x]) == 0)
                return false;
        }
    }
    return true;
}

// The drawn part of an opaque image of ratio device pixels per point, in points: the window's
// shape is set in points and the window system scales it up by the ratio. A point belongs to it
// only when every pixel it may cover is drawn, so no undrawn (black) pixel ever shows. At a
// fractional ratio Qt rounds the scaled rectangles, so a point's neighbouring pixels count too.
QRegion shapeOf(const QImage& opaque, double ratio) {
    if (ratio == 1.0)
        return QRegion(
            QBitmap::fromImage(opaque.createAlphaMask(Qt::ThresholdDither | Qt::ThresholdAlphaDither)));
    const bool whole = ratio == std::floor(ratio);
    QImage points(static_cast<int>(std::ceil(opaque.width() / ratio)),
                  static_cast<int>(std::ceil(opaque.height() / ratio)), QImage::Format_ARGB32);
    for (int y = 0; y < points.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(points.scanLine(y));
        const int y0 = static_cast<int>(std::floor(y * ratio));
        const int y1 =
            whole ? y0 + static_cast<int>(ratio) - 1 : static_cast<int>(std::floor((y + 1) * ratio));
        for (int x = 0; x < points.width(); ++x) {
            const int x0 = static_cast<int>(std::floor(x * ratio));
            const int x1 =
                whole ? x0 + static_cast<int>(ratio) - 1 : static_cast<int>(std::floor((x + 1) * ratio));
            const bool drawn =
                whole ? isDrawnBlock(opaque, x0, y0, x1, y1) : isDrawnBlock(opaque, x0 - 1, y0 - 1, x1, y1);
            line[x] = drawn ? 0xFF000000u : 0u;
        }
    }
    return QRegion(
        QBitmap::fromImage(points.createAlphaMask(Qt::ThresholdDither | Qt::ThresholdAlphaDither)));
}

} // namespace

SLOverlayLook SLOverlayLook::now() {
    SLOverlayLook look;
    look.onSurfaces = SLOverlaySurfaceFactoryInUse() != nullptr;
    look.compositing = look.onSurfaces || SLCompositorIsRunning();
    look.cutToShape = look.compositing && !look.onSurfaces && SLSession::current().wayland;
    return look;
}

void SLPrepareOverlayWindow(QWidget& window, const SLOverlayLook& look) {
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus | Qt::Tool);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_TransparentForMouseEvents);
    window.setAttribute(Qt::WA_NoSystemBackground);
    window.setFocusPolicy(Qt::NoFocus);
    if (look.compositing)
        window.setAttribute(Qt::WA_TranslucentBackground);
    if (!look.compositing || look.cutToShape)
        window.setMask(kNothing);
}

SLOverlayWindow::SLOverlayWindow() : look_(SLOverlayLook::now()) {
    SLPrepareOverlayWindow(*this, look_);
}

void SLOverlayWindow::showOverScreen(const QRect& geometry) {
    setGeometry(geometry);
    if (look_.onSurfaces) {
        showOnSurface(imageRect());
        return;
    }
    show();
    // A slide show that went full screen after us would otherwise cover the overlay.
    raise();
}

void SLOverlayWindow::setImage(const QImage& image, std::optional<QRegion> shape) {
    const QRectF oldRect = imageRect();
    image_ = image;
    givenShape_ = std::move(shape);
    imageChanged(oldRect);
}

void SLOverlayWindow::setImageFrame(const QRectF& frame) {
    const QRectF oldRect = imageRect();
    imageFrame_ = frame;
    imageChanged(oldRect);
}

QRectF SLOverlayWindow::imageRect() const {
    if (image_.isNull() || imageFrame_.isEmpty())
        return {};
    QSizeF size = image_.deviceIndependentSize();
    if (size.width() > imageFrame_.width() || size.height() > imageFrame_.height())
        size.scale(imageFrame_.size(), Qt::KeepAspectRatio);
    QRectF rect(QPointF(), size);
    rect.moveCenter(imageFrame_.center());
    return rect;
}

void SLOverlayWindow::renderIfNeeded(const QRectF& rect, double ratio) {
    const QSize pixels = (rect.size() * ratio).toSize();
    const qint64 key = image_.cacheKey();
    if (key == renderedKey_ && rendered_.size() == pixels)
        return;
    renderedKey_ = key;
    rendered_ = image_.size() == pixels
                    ? image_
                    : image_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!look_.compositing) {
        rendered_ = opaqueImage(rendered_);
        renderedShape_ = givenShape_ ? *givenShape_ : shapeOf(rendered_, ratio);
    }
    rendered_.setDevicePixelRatio(ratio);
}

void SLOverlayWindow::showOnSurface(const QRectF& rect) {
    // The surface of the screen under the window's geometry; a move to another screen (the
    // controllers set a new geometry) gets that screen's surface at the next picture.
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (screen == nullptr) {
        surface_.reset();
        return;
    }
    if (!surface_ || surfaceScreen_ != screen->name()) {
        surface_ = SLOverlaySurfaceFactoryInUse()(screen->name(), SLWindowSystemRect(*screen));
        surfaceScreen_ = screen->name();
    }
    if (!surface_)
        return;
    if (rect.isEmpty()) {
        surface_->hide();
        return;
    }
    const double ratio = screen->devicePixelRatio();
    renderIfNeeded(rect, ratio);
    surface_->show(rendered_, (rect.topLeft() * ratio).toPoint());
}

void SLOverlayWindow::imageChanged(const QRectF& oldRect) {
    const QRectF rect = imageRect();
    if (look_.onSurfaces) {
        showOnSurface(rect);
        return;
    }
    if (!rect.isEmpty())
        renderIfNeeded(rect, devicePixelRatioF());
    if (!look_.compositing) {
        const QRegion shape = renderedShape_.translated(rect.topLeft().toPoint());
        setMask(rect.isEmpty() || shape.isEmpty() ? kNothing : shape);
    } else if (look_.cutToShape) {
        setMask(rect.isEmpty() ? kNothing : QRegion(rect.toAlignedRect()));
    }
    update(oldRect.toAlignedRect().adjusted(-1, -1, 1, 1));
    update(rect.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void SLOverlayWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (look_.compositing) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(event->rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    const QRectF rect = imageRect();
    if (!rect.isEmpty())
        painter.drawImage(QPointF(rect.topLeft().toPoint()), rendered_);
}
