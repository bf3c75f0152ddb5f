#include "ui/settings/SLMainWindowController.h"

#include "localization/SLLocalizedStringManager.h"
#include "ui/settings/SLMainViewController.h"
#include "ui/windows/SLWindow.h"

#include <QGuiApplication>
#include <QScreen>

SLMainWindowController::SLMainWindowController() : window_(std::make_unique<SLWindow>("SLMainWindow")) {
    windowDidLoad();
}

SLMainWindowController::~SLMainWindowController() = default;

void SLMainWindowController::windowDidLoad() {
    window_->setObjectName("SLMainWindow");
    // The window manager and the taskbar show the title the title bar shows.
    window_->setWindowTitle(SLLocalizedStringManager::sharedInstance().localizedStringAtKey(
        QStringLiteral("Varia Zodivozuz Setting")));
    content_ = new SLMainViewController;
    window_->setContentView(content_);
    window_->setFixedSize(kWindowWidth, kWindowHeight);
}

void SLMainWindowController::showWindow() {
    if (!placed_) {
        placed_ = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), window_->size());
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}
