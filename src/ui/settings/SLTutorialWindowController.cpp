#include "ui/settings/SLTutorialWindowController.h"

#include "localization/SLLocalizedStringManager.h"
#include "log/UTLog.h"
#include "ui/settings/SLTutorialViewController.h"
#include "ui/windows/SLWindow.h"

#include <QGuiApplication>
#include <QScreen>

SLTutorialWindowController::SLTutorialWindowController()
    : window_(std::make_unique<SLWindow>(kWindowClassName)), content_(new SLTutorialViewController) {
    window_->setObjectName(kWindowClassName);
    window_->setWindowTitle(
        SLLocalizedStringManager::sharedInstance().localizedStringAtKey(QStringLiteral("SL034")));
    window_->setContentView(content_);
    window_->setFixedSize(kWindowWidth, kWindowHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window_->size());
        frame.moveCenter(screen->availableGeometry().center());
        window_->move(frame.topLeft());
    }
}

SLTutorialWindowController::~SLTutorialWindowController() {
    UTLogAlert("%@ dealloc", QStringLiteral("SLTutorialWindowController"));
}

void SLTutorialWindowController::showWindow() {
    window_->show();
    window_->raise();
    window_->activateWindow();
}
