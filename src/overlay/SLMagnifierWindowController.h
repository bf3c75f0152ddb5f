#pragma once

#include "overlay/SLMagnifierWindow.h"
#include "overlay/SLScreen.h"

#include <QImage>
#include <QPointF>

#include <cstdint>
#include <functional>
#include <memory>

// A circular, twice enlarged view of one screen around the pointer. The screen is captured once,
// when the magnifier opens; every centre cuts 100 x 100 points around it out of that picture.
// Main thread only.
class SLMagnifierWindowController {
  public:
    // Transparent border around the captured display, in pixels: a cut near an edge reaches into
    // it and keeps its full size.
    static constexpr int kCaptureMargin = 200;
    static constexpr double kCutSide = 100;
    static constexpr double kEnlargement = 2;

    SLMagnifierWindowController();
    ~SLMagnifierWindowController();
    SLMagnifierWindowController(const SLMagnifierWindowController&) = delete;
    SLMagnifierWindowController& operator=(const SLMagnifierWindowController&) = delete;

    void showOnScreen(const SLScreenRef& screen);
    // Takes the picture of the display with that identifier (among the cached screens), through
    // the session's grabber; then runs once the picture is in (at once on X11, later on some
    // Wayland desktops). Nothing runs when the capture fails.
    void screenCapture(uint32_t displayID, double factor, std::function<void()> then = {});
    // Screen space.
    void showImageCenter(QPointF center);
    void dismiss();

    const SLScreenRef& onScreen() const { return onScreen_; }
    void setOnScreen(const SLScreenRef& screen);
    // The captured display with its transparent border; null before a capture.
    const QImage& screenCaptureRef() const { return screenCaptureRef_; }
    QPointF origin() const { return origin_; }
    QPointF pointerCenter() const { return pointerCenter_; }
    // Null once dismissed.
    SLMagnifierWindow* window() const { return window_.get(); }

  private:
    // The circle for a centre in display space, or a null image.
    QImage circleImage(QPointF displayCenter, double scale) const;

    std::unique_ptr<SLMagnifierWindow> window_;
    SLScreenRef onScreen_;
    QImage screenCaptureRef_;
    QPointF origin_;
    QPointF pointerCenter_;
    bool centred_ = false; // pointerCenter_ was given on this screen
    // Alive while a capture is on its way; replaced or reset to drop it.
    std::shared_ptr<int> pendingCapture_;
};
