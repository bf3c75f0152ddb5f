#include "ui/windows/SLWindow.h"

#include "log/UTLog.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"
#include "platform/x11/CompositorProbe.h"
#include "ui/controls/SLTheme.h"
#include "ui/windows/SLWindowBorderView.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWindow>

SLWindow::SLWindow(QString className, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      className_(std::move(className)), composited_(SLCompositorIsRunning()) {
    border_ = new SLWindowBorderView(this);
    // Translucency has to be chosen before the native window exists.
    setAttribute(Qt::WA_TranslucentBackground, composited_);
    border_->setClearsCorners(composited_);
}

SLWindow::~SLWindow() {
    UTLogAlert("%@ dealloc", className_);
}

void SLWindow::setContentView(QWidget* content) {
    if (content_ != nullptr && content_ != content)
        content_->setParent(nullptr);
    content_ = content;
    if (content_ != nullptr) {
        content_->setParent(this);
        content_->setGeometry(rect());
        content_->show();
    }
    border_->raise();
}

bool SLWindow::event(QEvent* event) {
    // Whatever is added later stays under the border.
    if (event->type() == QEvent::ChildAdded && border_ != nullptr)
        border_->raise();
    return QWidget::event(event);
}

void SLWindow::closeEvent(QCloseEvent* event) {
    SLNotificationCenter::defaultCenter().post(kSLWindowWillCloseNotification,
                                               {{"window", className_.toStdString()}});
    QWidget::closeEvent(event);
}

void SLWindow::resizeEvent(QResizeEvent*) {
    if (content_ != nullptr)
        content_->setGeometry(rect());
    border_->setGeometry(rect());
    border_->raise();
    updateShape();
}

void SLWindow::updateShape() {
    if (composited_)
        return;
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), SLTheme::kWindowCornerRadius, SLTheme::kWindowCornerRadius);
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}

void SLWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !movable_ || !movableByWindowBackground_)
        return;
    // The window manager moves the window where it can; elsewhere the window follows the drag.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove())
        return;
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void SLWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragOffset_ && movable_)
        move(event->globalPosition().toPoint() - *dragOffset_);
}

void SLWindow::mouseReleaseEvent(QMouseEvent*) {
    dragOffset_.reset();
}
