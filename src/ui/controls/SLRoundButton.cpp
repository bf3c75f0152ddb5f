#include "ui/controls/SLRoundButton.h"

#include "ui/controls/SLLabelFit.h"
#include "ui/controls/SLTheme.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kHorizontalPadding = 24;
constexpr int kHeight = 32;
} // namespace

SLRoundButton::SLRoundButton(QWidget* parent) : SLButton(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QRectF SLRoundButton::focusRingRect() const {
    // Inside the border, which already turns blue on hover.
    const double inset = SLTheme::kButtonBorderWidth + 1;
    return QRectF(rect()).adjusted(inset, inset, -inset, -inset);
}

QColor SLRoundButton::borderColor() const {
    if (selected() || highlighted())
        return SLTheme::themeBlueColor();
    if (mouseDown() || mouseIn())
        return SLTheme::themeBlueHighlightedColor();
    return SLTheme::themeBorderColor();
}

QSize SLRoundButton::sizeHint() const {
    const int text = QFontMetrics(SLTheme::themeFont()).horizontalAdvance(localizedText());
    return {std::max(80, text + 2 * kHorizontalPadding), kHeight};
}

QSize SLRoundButton::minimumSizeHint() const {
    return {40, kHeight};
}

void SLRoundButton::drawButton(QPainter& painter) {
    const double border = SLTheme::kButtonBorderWidth;
    // The stroke lies on the inset rectangle, so all of it stays inside the bounds.
    const QRectF frame = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(borderColor(), border));
    painter.setBrush(backgroundColor().value_or(Qt::white));
    painter.drawRoundedRect(frame, SLTheme::kButtonCornerRadius, SLTheme::kButtonCornerRadius);

    const SLLabelFit fit(localizedText(), width() - 2 * border, SLTheme::themeFont(), SLTheme::kLabelSpare);
    painter.setOpacity(labelAlpha());
    painter.setFont(fit.font());
    painter.setPen(SLTheme::themeTextGrayColor());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, fit.text());
}
