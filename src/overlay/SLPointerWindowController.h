#pragma once

#include "overlay/SLOverlayControl.h"
#include "overlay/SLPointerWindow.h"
#include "overlay/SLScreen.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <cstdint>
#include <memory>
#include <string>

// Shows one pointer image, centred on a point in screen space, over one screen; a pointer near
// the edge shows the part of it that falls on this screen. Main thread only.
class SLPointerWindowController {
  public:
    // Sides of the image square by size level; any other level shows nothing.
    static double sideForSizeLevel(int64_t level);

    SLPointerWindowController();
    ~SLPointerWindowController();
    SLPointerWindowController(const SLPointerWindowController&) = delete;
    SLPointerWindowController& operator=(const SLPointerWindowController&) = delete;

    void setPointerImage(const QImage& image);
    const QImage& pointerImage() const { return pointerImage_; }
    void setPointerSizeLevel(int64_t level);
    QSizeF pointerSize() const { return pointerSize_; }
    void setPointerCenter(QPointF center);
    QPointF pointerCenter() const { return pointerCenter_; }
    void setShouldHide(bool hide);
    bool shouldHide() const { return shouldHide_; }
    SLOverlayControl control() const { return control_; }
    void setControl(SLOverlayControl control) { control_ = control; }
    const SLScreenRef& onScreen() const { return onScreen_; }
    void setOnScreen(const SLScreenRef& screen);

    // Lays the image out for the current centre, size and screen.
    void designFrame();
    void showOnScreen(const SLScreenRef& screen);
    // Closes the window for good.
    void dismissOnScreen();

    // Null once dismissed.
    SLPointerWindow* window() const { return window_.get(); }
    std::string debugDescription() const;

  private:
    std::unique_ptr<SLPointerWindow> window_;
    QImage pointerImage_;
    QSizeF pointerSize_{0, 0};
    QPointF pointerCenter_;
    bool shouldHide_ = false;
    SLScreenRef onScreen_;
    SLOverlayControl control_ = SLOverlayControl::Pointer;
};
