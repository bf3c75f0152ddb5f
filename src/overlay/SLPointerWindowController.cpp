#include "overlay/SLPointerWindowController.h"

#include "log/UTLog.h"

#include <cstdio>

double SLPointerWindowController::sideForSizeLevel(int64_t level) {
    switch (level) {
    case 0:
        return 35;
    case 1:
        return 52.5;
    case 2:
        return 70;
    default:
        return 0;
    }
}

SLPointerWindowController::SLPointerWindowController() : window_(std::make_unique<SLPointerWindow>()) {}

SLPointerWindowController::~SLPointerWindowController() {
    UTLogDebug("SLPointerWindowController dealloc");
}

void SLPointerWindowController::setPointerImage(const QImage& image) {
    pointerImage_ = image;
    designFrame();
}

void SLPointerWindowController::setPointerSizeLevel(int64_t level) {
    const double side = sideForSizeLevel(level);
    pointerSize_ = QSizeF(side, side);
    designFrame();
}

void SLPointerWindowController::setPointerCenter(QPointF center) {
    pointerCenter_ = center;
    designFrame();
}

void SLPointerWindowController::designFrame() {
    if (!onScreen_ || !window_)
        return;
    const QPointF local = SLFlippedPoint(pointerCenter_) - onScreen_->displayBounds().topLeft();
    const double side = pointerSize_.width();
    window_->setImageFrame(QRectF(local.x() - side / 2, local.y() - side / 2, side, side));
    window_->setImage(shouldHide_ ? QImage() : pointerImage_);
}

void SLPointerWindowController::showOnScreen(const SLScreenRef& screen) {
    if (onScreen_ || !window_)
        return;
    designFrame();
    setOnScreen(screen);
    window_->showOverScreen(screen ? screen->qtGeometry().toAlignedRect() : QRect());
}

void SLPointerWindowController::setOnScreen(const SLScreenRef& screen) {
    onScreen_ = screen;
    if (window_) {
        window_->setGeometry(screen ? screen->qtGeometry().toAlignedRect() : QRect());
        window_->update();
    }
}

void SLPointerWindowController::dismissOnScreen() {
    if (window_)
        window_->close();
    window_.reset();
    onScreen_.reset();
}

void SLPointerWindowController::setShouldHide(bool hide) {
    shouldHide_ = hide;
    if (window_)
        window_->setImage(hide ? QImage() : pointerImage_);
}

std::string SLPointerWindowController::debugDescription() const {
    char text[96];
    std::snprintf(text, sizeof text, "SLPointerWindowController(%p), control = %u",
                  static_cast<const void*>(this), static_cast<unsigned>(control_));
    return text;
}
