#include "ui/settings/SLZodivozuzIcon.h"

#include "localization/SLLocalizedStringManager.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLNamedImage.h"

#include <QPainter>
#include <QPainterPath>

SLZodivozuzIcon::SLZodivozuzIcon(uint64_t style, QWidget* parent)
    : SLButton(parent), style_(style), image_(SLNamedImage::iconNamed("zodivozuz01")) {
    setTagInteger(style);
    setObjectName(QStringLiteral("zodivozuzIcon%1").arg(style));
    setKind(Kind::Picture);
    setAccessibleName(SLLocalizedStringManager::sharedInstance().localizedStringAtKey("SL036"));
}

void SLZodivozuzIcon::drawButton(QPainter& painter) {
    const double border = 2;
    const QRectF frame = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath rounded;
    rounded.addRoundedRect(frame, SLTheme::kWindowCornerRadius, SLTheme::kWindowCornerRadius);
    painter.fillPath(rounded, Qt::white);
    painter.save();
    painter.setClipPath(rounded);
    const QRect inner = frame.adjusted(4, 4, -4, -4).toRect();
    const QSize picture = image_.actualSize(inner.size() * 4).scaled(inner.size(), Qt::KeepAspectRatio);
    QRect placed(QPoint(), picture);
    placed.moveCenter(inner.center());
    image_.paint(&painter, placed);
    painter.restore();
    painter.setPen(QPen(SLTheme::themeBlueColor(), border));
    painter.drawPath(rounded);
}
