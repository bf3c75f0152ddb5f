#include "ui/controls/SLBorderView.h"

#include "ui/controls/SLTheme.h"

#include <QPainter>

SLBorderView::SLBorderView(QWidget* parent) : QWidget(parent) {}

void SLBorderView::setShowTopBorder(bool show) {
    showTopBorder_ = show;
    update();
}

void SLBorderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const double line = SLTheme::kBorderLineWidth;
    const QColor color = SLTheme::themeBorderColor();
    painter.fillRect(QRectF(0, 0, line, height()), color);
    painter.fillRect(QRectF(width() - line, 0, line, height()), color);
    painter.fillRect(QRectF(0, height() - line, width(), line), color);
    if (showTopBorder_)
        painter.fillRect(QRectF(0, 0, width(), line), color);
}
