#include "overlay/SLBlackoutWindowController.h"

#include "log/UTLog.h"
#include "overlay/SLBlackoutWindow.h"

SLBlackoutWindowController::SLBlackoutWindowController() = default;
SLBlackoutWindowController::~SLBlackoutWindowController() = default;

void SLBlackoutWindowController::showOnScreen(const SLScreenRef& screen) {
    if (!screen) {
        UTLogAlert("No screen to black out");
        return;
    }
    dismiss();
    window_ = std::make_unique<SLBlackoutWindow>([this] { dismiss(); });
    window_->showOverScreen(screen->qtGeometry().toAlignedRect());
}

void SLBlackoutWindowController::dismiss() {
    if (window_ == nullptr)
        return;
    window_->releaseKeyboard();
    window_->hide();
    // Deleted from the event loop: dismiss may run inside one of the window's own handlers.
    window_.release()->deleteLater();
}
