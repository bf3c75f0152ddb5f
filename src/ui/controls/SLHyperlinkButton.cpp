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

QSize SLHyperlinkButton::sizeHint() const {
    const QFontMetrics metrics(SLTheme::themeFont());
    return {metrics.horizontalAdvance(localizedText()) + 2, metrics.height() + 4};
}

void SLHyperlinkButton::drawButton(QPainter& painter) {
    const SLLabelFit fit(localizedText(), width(), SLTheme::themeFont(), 0);
    QFont font = fit.font();
    font.setUnderline(mouseIn() || highlighted());
    painter.setOpacity(labelAlpha());
    painter.setFont(font);
    painter.setPen(highlighted() ? SLTheme::themeBlueDarkColor() : SLTheme::themeBlueColor());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fit.text());
}
