#include "overlay/SLMagnifierWindowController.h"

#include "log/UTLog.h"
#include "overlay/SLRectEdges.h"
#include "overlay/SLScreenCache.h"
#include "platform/session/SystemScreenGrabber.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

namespace {

SLScreenRef cachedScreenWithID(uint32_t displayID) {
    for (const SLScreenRef& screen : SLScreenCache::sharedInstance().allScreens()) {
        if (screen->displayID() == displayID)
            return screen;
    }
    return nullptr;
}

// An opaque disc in an image of that size, transparent around it: centred, with half the width as
// its radius (a cut clipped at the picture's edge is not square).
const QImage& discMask(QSize size) {
    static QImage mask;
    if (mask.size() != size) {
        mask = QImage(size, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const double radius = size.width() / 2.0;
        painter.drawEllipse(QPointF(radius, size.height() / 2.0), radius, radius);
    }
    return mask;
}

// The disc's pixels of at least half opacity.
const QRegion& discShape(const QImage& disc) {
    static QRegion shape;
    static qint64 key = 0;
    if (key != disc.cacheKey()) {
        key = disc.cacheKey();
        shape =
            QRegion(QBitmap::fromImage(disc.createAlphaMask(Qt::ThresholdDither | Qt::ThresholdAlphaDither)));
    }
    return shape;
}

} // namespace

SLMagnifierWindowController::SLMagnifierWindowController() : window_(std::make_unique<SLMagnifierWindow>()) {}

SLMagnifierWindowController::~SLMagnifierWindowController() {
    UTLogDebug("SLMagnifierWindowController dealloc");
}

void SLMagnifierWindowController::showOnScreen(const SLScreenRef& screen) {
    if (onScreen_ || !window_ || !screen)
        return;
    setOnScreen(screen);
    // The picture is taken before the window shows, so the magnifier never captures itself. A
    // desktop may hand the picture over later: the window shows then, if still wanted here.
    const uint32_t displayID = screen->displayID();
    screenCapture(displayID, screen->backingScaleFactor(), [this, displayID] {
        if (!window_ || !onScreen_ || onScreen_->displayID() != displayID)
            return;
        window_->showOverScreen(onScreen_->qtGeometry().toAlignedRect());
        // A centre given while the picture was on its way is drawn now.
        if (centred_)
            showImageCenter(pointerCenter_);
    });
}

void SLMagnifierWindowController::setOnScreen(const SLScreenRef& screen) {
    onScreen_ = screen;
    if (window_) {
        window_->setGeometry(screen ? screen->qtGeometry().toAlignedRect() : QRect());
        window_->update();
    }
}

void SLMagnifierWindowController::screenCapture(uint32_t displayID, double factor,
                                                std::function<void()> then) {
    const SLScreenRef screen = cachedScreenWithID(displayID);
    const QRectF bounds = screen ? screen->displayBounds() : QRectF();
    const QRectF pixels(bounds.topLeft() * factor, bounds.size() * factor);
    if (!screen || !screen->qscreen()) {
        UTLogWarn("Failed to capture the display");
        return;
    }
    // A capture still on its way when another starts, or when the controller goes, is dropped.
    const std::weak_ptr<int> pending = pendingCapture_ = std::make_shared<int>(0);
    SLSystemScreenGrabber().grab(
        SLWindowSystemRect(*screen->qscreen()),
        [this, pending, pixels, then = std::move(then)](QImage display) {
            if (pending.expired())
                return;
            pendingCapture_.reset();
            if (display.isNull()) {
                UTLogWarn("Failed to capture the display");
                return;
            }
            const QRectF extended =
                pixels.adjusted(-kCaptureMargin, -kCaptureMargin, kCaptureMargin, kCaptureMargin);
            QImage picture(static_cast<int>(extended.width()), static_cast<int>(extended.height()),
                           QImage::Format_ARGB32_Premultiplied);
            if (picture.isNull()) {
                UTLogWarn("Failed to create a bitmap context");
                return;
            }
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.drawImage(QRectF(QPointF(kCaptureMargin, kCaptureMargin), pixels.size()), display,
                              display.rect());
            painter.end();
            screenCaptureRef_ = picture;
            origin_ = QPointF(kCaptureMargin - pixels.x(), kCaptureMargin - pixels.y());
            if (then)
                then();
        });
}

QImage SLMagnifierWindowController::circleImage(QPointF p, double s) const {
    const QRect cut(static_cast<int>(s * (p.x() - kCutSide / 2) + origin_.x()),
                    static_cast<int>(s * (p.y() - kCutSide / 2) + origin_.y()),
                    static_cast<int>(kCutSide * s), static_cast<int>(kCutSide * s));
    const QRect inside = cut & screenCaptureRef_.rect();
    if (screenCaptureRef_.isNull() || inside.isEmpty()) {
        UTLogDebug("empty");
        return {};
    }
    const QImage piece = screenCaptureRef_.copy(inside);
    const double w = piece.width(), h = piece.height();
    QImage circle(static_cast<int>(kEnlargement * w / s), static_cast<int>(kEnlargement * h / s),
                  QImage::Format_ARGB32_Premultiplied);
    if (circle.isNull()) {
        UTLogWarn("Failed to create image from bitmap context");
        return {};
    }
    // Enlarged, then cut to the circle of the cut's width around its centre.
    QPainter painter(&circle);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, circle.width(), circle.height()), piece);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(QPointF(0, 0), discMask(circle.size()));
    return circle;
}

void SLMagnifierWindowController::showImageCenter(QPointF center) {
    if (!onScreen_ || !window_)
        return;
    const QRectF frame = onScreen_->frame();
    if (!SLRectHoldsClosed(frame, center)) {
        window_->setImage(QImage());
        return;
    }
    const double s = onScreen_->backingScaleFactor();
    pointerCenter_ = center;
    centred_ = true;
    const QPointF p = SLFlippedPoint(center);
    QImage circle = circleImage(p, s);
    if (circle.isNull())
        return;
    const QSizeF size(circle.width(), circle.height());
    const QPointF local = p - onScreen_->displayBounds().topLeft();
    window_->setImageFrame(QRectF(local - QPointF(size.width() / 2, size.height() / 2), size));
    // The window clips the circle to its screen; this shape serves wherever the circle stands.
    window_->setImage(circle, discShape(discMask(circle.size())));
}

void SLMagnifierWindowController::dismiss() {
    pendingCapture_.reset();
    if (window_)
        window_->close();
    window_.reset();
    onScreen_.reset();
}
