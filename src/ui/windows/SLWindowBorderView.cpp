#include "ui/windows/SLWindowBorderView.h"

#include "ui/controls/SLTheme.h"

#include <QPainter>
#include <QPainterPath>

SLWindowBorderView::SLWindowBorderView(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void SLWindowBorderView::setClearsCorners(bool clears) {
    clearsCorners_ = clears;
    update();
}

void SLWindowBorderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = SLTheme::kWindowCornerRadius;
    const double border = SLTheme::kWindowBorderWidth;
    if (clearsCorners_) {
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(rect()), radius, radius);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(outside.subtracted(rounded), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    const QRectF edge = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(SLTheme::themeWindowBorderColor(), border));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(edge, radius - border / 2, radius - border / 2);
}
