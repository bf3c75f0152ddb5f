#include "ui/controls/SLTabButton.h"

#include "ui/controls/SLLabelFit.h"
#include "ui/controls/SLTheme.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kHeight = 36;
}

SLTabButton::SLTabButton(QWidget* parent) : SLButton(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setKind(Kind::PageTab);
}

QRectF SLTabButton::focusRingRect() const {
    // Clear of the bottom line of an unselected tab.
    return QRectF(rect()).adjusted(2, 2, -2, -2 - SLTheme::kBorderLineWidth);
}

QColor SLTabButton::fillColor() const {
    if (selected())
        return Qt::white;
    return mouseIn() ? SLTheme::lightGrayColor() : SLTheme::themeBackgroundGrayColor();
}

QFont SLTabButton::labelFont() const {
    return SLLabelFit(localizedText(), width(), SLTheme::themeFont(), SLTheme::kLabelSpare).font();
}

QSize SLTabButton::sizeHint() const {
    const int text = QFontMetrics(SLTheme::themeFont()).horizontalAdvance(localizedText());
    return {text + int(SLTheme::kLabelSpare) + 20, kHeight};
}

QSize SLTabButton::minimumSizeHint() const {
    return {20, kHeight};
}

void SLTabButton::drawButton(QPainter& painter) {
    painter.fillRect(rect(), fillColor());
    if (!selected()) {
        const double line = SLTheme::kBorderLineWidth;
        painter.fillRect(QRectF(0, height() - line, width(), line), SLTheme::themeBorderColor());
    }
    const SLLabelFit fit(localizedText(), width(), SLTheme::themeFont(), SLTheme::kLabelSpare);
    painter.setOpacity(labelAlpha());
    painter.setFont(fit.font());
    painter.setPen(SLTheme::themeTextGrayColor());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, fit.text());
}
