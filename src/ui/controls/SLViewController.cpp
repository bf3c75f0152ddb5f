#include "ui/controls/SLViewController.h"

#include "log/UTLog.h"

#include <QPainter>
#include <QTimer>

SLViewController::SLViewController(QString className, QWidget* parent)
    : QWidget(parent), className_(std::move(className)) {}

SLViewController::~SLViewController() {
    UTTagLogDebug(UTLogTagView, "%@ dealloc", className_);
}

void SLViewController::setBackgroundColor(std::optional<QColor> color) {
    backgroundColor_ = color;
    update();
}

void SLViewController::paintEvent(QPaintEvent*) {
    if (!backgroundColor_)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), *backgroundColor_);
}

void SLViewController::showEvent(QShowEvent*) {
    UTTagLogDebug(UTLogTagView, "%@ view will appear", className_);
    // "Did appear" once the show has gone through the event loop.
    QTimer::singleShot(0, this, [this] { UTTagLogDebug(UTLogTagView, "%@ view did appear", className_); });
}

void SLViewController::hideEvent(QHideEvent*) {
    UTTagLogDebug(UTLogTagView, "%@ view will disappear", className_);
    QTimer::singleShot(0, this, [this] { UTTagLogDebug(UTLogTagView, "%@ view did disappear", className_); });
}
