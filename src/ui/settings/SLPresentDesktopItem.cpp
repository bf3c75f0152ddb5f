#include "ui/settings/SLPresentDesktopItem.h"

#include "ui/controls/SLLabelFit.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLNamedImage.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kLabelHeight = 22;
constexpr double kRingInset = 4;
const char* const kImages[] = {"primary_screen", "screen_extend", "auto_detect"};
const char* const kLabelKeys[] = {"SL006", "SL007", "SL008"};
} // namespace

SLPresentDesktopItem::SLPresentDesktopItem(uint64_t tag, QWidget* parent) : SLButton(parent) {
    setKind(Kind::Choice);
    setTagInteger(tag);
    setObjectName(QStringLiteral("presentDesktopItem%1").arg(tag));
    if (tag < std::size(kImages)) {
        image_ = SLNamedImage::iconNamed(kImages[tag]);
        setLocalizedKey(kLabelKeys[tag]);
    }
}

QColor SLPresentDesktopItem::borderColor() const {
    if (selected() || (mouseDown() && highlighted()))
        return SLTheme::themeBlueColor();
    if (mouseDown() || mouseIn())
        return SLTheme::themeBlueHighlightedColor();
    return Qt::transparent;
}

double SLPresentDesktopItem::borderWidth() const {
    return selected() || (mouseDown() && highlighted()) ? 3 : 1;
}

QRectF SLPresentDesktopItem::focusRingRect() const {
    // Inside the picture's border, which shows the selection.
    return imageFrame().adjusted(kRingInset, kRingInset, -kRingInset, -kRingInset);
}

double SLPresentDesktopItem::focusRingRadius() const {
    return SLTheme::kWindowCornerRadius - kRingInset;
}

QRectF SLPresentDesktopItem::imageFrame() const {
    return {1.5, 1.5, width() - 3.0, height() - kLabelHeight - 3.0};
}

void SLPresentDesktopItem::drawButton(QPainter& painter) {
    const QRectF frame = imageFrame();
    QPainterPath rounded;
    rounded.addRoundedRect(frame, SLTheme::kWindowCornerRadius, SLTheme::kWindowCornerRadius);
    painter.save();
    painter.setClipPath(rounded);
    painter.fillRect(frame, SLTheme::themeBackgroundGrayColor());
    const QSize picture =
        image_.actualSize(QSize(512, 512)).scaled(frame.size().toSize(), Qt::KeepAspectRatio);
    QRect placed(QPoint(), picture);
    placed.moveCenter(frame.center().toPoint());
    image_.paint(&painter, placed);
    painter.restore();
    painter.setPen(QPen(borderColor(), borderWidth()));
    painter.drawPath(rounded);
    const QRectF label(0, height() - kLabelHeight, width(), kLabelHeight);
    const SLLabelFit fit(localizedText(), label.width(), SLTheme::themeFont(), 4);
    painter.setFont(fit.font());
    painter.setPen(SLTheme::themeTextBlackColor());
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, fit.text());
}
