#include "ui/settings/SLWindowButton.h"

#include "localization/SLLocalizedStringManager.h"

#include <QPainter>

SLWindowButton::SLWindowButton(Kind kind, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
    setFixedSize(kDiameter, kDiameter);
    setFocusPolicy(Qt::NoFocus);
    static const char* const names[] = {"closeButton", "minimizeButton", "zoomButton"};
    setObjectName(names[kind]);
    // Out of the keyboard's walk (Escape closes the window), but named for a screen reader.
    static const char* const spoken[] = {"Close window", "Minimize window", "Zoom window"};
    setAccessibleName(SLLocalizedStringManager::sharedInstance().localizedStringAtKey(spoken[kind]));
}

void SLWindowButton::setShowsMark(bool shows) {
    showsMark_ = shows;
    update();
}

QColor SLWindowButton::discColor() const {
    if (!isEnabled())
        return {205, 205, 205};
    switch (kind_) {
    case Close:
        return isDown() ? QColor(191, 65, 58) : QColor(255, 95, 87);
    case Minimize:
        return isDown() ? QColor(191, 140, 30) : QColor(254, 188, 46);
    case Zoom:
        break;
    }
    return isDown() ? QColor(26, 140, 40) : QColor(40, 200, 64);
}

void SLWindowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(discColor().darker(115), 0.8));
    painter.setBrush(discColor());
    painter.drawEllipse(disc);
    if (!showsMark_ || !isEnabled())
        return;
    painter.setPen(QPen(QColor(0, 0, 0, 150), 1.4, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = disc.center();
    const double r = kDiameter * 0.22;
    if (kind_ == Close) {
        painter.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        painter.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
        return;
    }
    painter.drawLine(c + QPointF(-r - 1, 0), c + QPointF(r + 1, 0));
    if (kind_ == Zoom)
        painter.drawLine(c + QPointF(0, -r - 1), c + QPointF(0, r + 1));
}
