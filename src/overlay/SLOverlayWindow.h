#pragma once

#include "platform/session/SLOverlaySurface.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <optional>

// How overlays are shown in this session, decided when a window is made (see SLOverlayWindow).
struct SLOverlayLook {
    // The compositor's own surfaces show the pictures; the windows are never shown.
    bool onSurfaces = false;
    // Translucent windows are blended.
    bool compositing = false;
    // Translucent and cut to what they draw (XWayland windows).
    bool cutToShape = false;

    static SLOverlayLook now();
};

// Makes an overlay window of a look: frameless, above all, never focused, in no taskbar, letting
// clicks through; translucent when blended, and with an empty shape when cut.
void SLPrepareOverlayWindow(QWidget& window, const SLOverlayLook& look);

// A frameless, click-through window over one screen that shows one image in an "image view": a
// frame in window coordinates (y downwards, points) in which the image is drawn proportionally
// down (shrunk to fit with its aspect kept, never enlarged) and centred. Never focused, in no
// taskbar, above all other windows.
//
// With a compositor the window is translucent and the image blended. Without one a translucent
// window would show black where it should be clear, so the window is opaque and cut to the
// image's shape (its pixels of at least half opacity, drawn at full opacity). In a Wayland
// session without overlay surfaces the window is an XWayland window, whose empty input shape the
// compositor may not honour: GNOME 43 gave such a window the pointer over its whole screen in about
// half the runs. There the window is also cut to the image's rectangle, and with that cut GNOME
// lets the pointer and clicks through everywhere, the image included. Where the session
// installed overlay surfaces (Wayland's layer shell) the window itself is never shown: the image
// goes to the compositor's surface on the screen under the window's geometry, blended. The
// choice is made when the window is created. Main thread only.
class SLOverlayWindow : public QWidget {
  public:
    SLOverlayWindow();

    bool isCompositing() const { return look_.compositing; }
    // Covers the screen with this geometry (Qt's, SLScreen::qtGeometry) and comes to the front.
    void showOverScreen(const QRect& geometry);

    // A null image shows nothing. A caller that knows the image's shape (its pixels of at least
    // half opacity, at the drawn size in points) may pass it, saving the window from working it out.
    void setImage(const QImage& image, std::optional<QRegion> shape = std::nullopt);
    const QImage& image() const { return image_; }
    void setImageFrame(const QRectF& frame);
    const QRectF& imageFrame() const { return imageFrame_; }
    // Where the image is drawn, in window coordinates; empty when nothing is drawn.
    QRectF imageRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void imageChanged(const QRectF& oldRect);
    void renderIfNeeded(const QRectF& rect, double ratio);
    void showOnSurface(const QRectF& rect);

    const SLOverlayLook look_;
    std::unique_ptr<SLOverlaySurface> surface_;
    QString surfaceScreen_;
    QImage image_;
    std::optional<QRegion> givenShape_;
    QRectF imageFrame_;
    // The image at its drawn size in pixels, and (without a compositor) its shape at the origin,
    // in points.
    QImage rendered_;
    QRegion renderedShape_;
    qint64 renderedKey_ = 0;
};
