#include "ui/windows/SLProgressWindowController.h"

#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/windows/SLProgressView.h"
#include "ui/windows/SLProgressViewController.h"
#include "ui/windows/SLProgressWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <cmath>

namespace {

constexpr int kWindowWidth = 340;

// The window may go while its own Cancel button is still handling the click: it is hidden at
// once and freed from the event loop.
void closeLater(SLProgressWindow* window) {
    if (window != nullptr) {
        window->hide();
        window->deleteLater();
    }
}

bool knownFraction(double fraction) {
    return std::isfinite(fraction) && fraction >= 0;
}

} // namespace

SLProgressWindowController::SLProgressWindowController()
    : window_(new SLProgressWindow, closeLater), content_(new SLProgressViewController) {
    window_->setContentView(content_);
    window_->resize(kWindowWidth, content_->sizeHint().height());
    window_->setWindowFlag(Qt::WindowStaysOnTopHint);
    std::weak_ptr<bool> alive = alive_;
    content_->cancelButton()->setAction([this, alive](SLButton*) {
        if (!alive.expired())
            cancel();
    });
    setProgress(0);
}

SLProgressWindowController::~SLProgressWindowController() = default;

QString SLProgressWindowController::percentageText(double fraction) {
    if (!knownFraction(fraction))
        return {};
    return QString::asprintf("%.0f%%", std::min(fraction, 1.0) * 100);
}

void SLProgressWindowController::setProgress(double fraction) {
    progress_ = fraction;
    const bool known = knownFraction(fraction);
    content_->progressView()->setBusy(!known);
    content_->progressView()->setProgress(known ? std::min(fraction, 1.0) : 0.0);
    content_->percentageLabel()->setText(percentageText(fraction));
}

void SLProgressWindowController::showWithComplete(Response response) {
    response_ = std::move(response);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window_->move(screen->availableGeometry().center() - window_->rect().center());
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void SLProgressWindowController::dismiss() {
    window_->hide();
}

void SLProgressWindowController::cancel() {
    const std::weak_ptr<bool> alive = alive_;
    if (response_) {
        const Response response = response_;
        response(this, true);
    }
    // The response may have dropped this controller, and its window with it.
    if (!alive.expired())
        dismiss();
}
