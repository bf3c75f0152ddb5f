#include "ui/controls/SLHyperlinkButton.h"

#include "ui/controls/SLLabelFit.h"
#include "ui/controls/SLTheme.h"

#include <QFontMetrics>
#include <QPainter>

SLHyperlinkButton::SLHyperlinkButton(QWidget* parent) : SLButton(parent) {
    // Qt shows a widget's cursor exactly while the pointer is over it.
    setCursor(Qt::PointingHandCursor);
    setKind(Kind::Link);
}

void SLHyperlinkButton::setLinkColor(const QColor& color) {
    linkColor_ = color;
    update();
}

void SLHyperlinkButton::setLinkFont(const QFont& font) {
    linkFont_ = font;
    updateGeometry();
    update();
}

QSize SLHyperlinkButton::sizeHint() const {
    const QFontMetrics metrics(linkFont());
    return {metrics.horizontalAdvance(localizedText()) + 2, metrics.height() + 4};
}

void SLHyperlinkButton::drawButton(QPainter& painter) {
    const SLLabelFit fit(localizedText(), width(), linkFont(), 0);
    QFont font = fit.font();
    font.setUnderline(true);
    painter.setOpacity(labelAlpha());
    painter.setFont(font);
    const QColor pressed = linkColor_ ? SLTheme::darkerColor(*linkColor_) : SLTheme::themeBlueDarkColor();
    painter.setPen(highlighted() ? pressed : linkColor());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fit.text());
}
