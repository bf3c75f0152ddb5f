#include "overlay/SLBlackoutWindow.h"

#include <QKeyEvent>
#include <QPainter>

SLBlackoutWindow::SLBlackoutWindow(std::function<void()> liftRequested)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint),
      liftRequested_(std::move(liftRequested)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void SLBlackoutWindow::showOverScreen(const QRect& geometry) {
    setGeometry(geometry);
    show();
    raise();
    activateWindow();
    // Past the window manager (the window bypasses it) Escape only arrives through a grab.
    grabKeyboard();
}

void SLBlackoutWindow::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

void SLBlackoutWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        liftRequested_();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SLBlackoutWindow::mousePressEvent(QMouseEvent*) {
    liftRequested_();
}
