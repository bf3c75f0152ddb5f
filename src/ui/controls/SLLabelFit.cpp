#include "ui/controls/SLLabelFit.h"

#include "ui/controls/SLTheme.h"

#include <QFontMetricsF>

SLLabelFit::SLLabelFit(const QString& text, double width, const QFont& font, double spare)
    : font_(font), text_(text) {
    while (neededWidth(text_, font_, spare) > width && font_.pixelSize() > SLTheme::kMinimumFontSize)
        font_.setPixelSize(font_.pixelSize() - 1);
    if (neededWidth(text_, font_, spare) > width) {
        text_ = QFontMetricsF(font_).elidedText(text, Qt::ElideRight, std::max(0.0, width - spare));
        elided_ = true;
    }
}

double SLLabelFit::neededWidth(const QString& text, const QFont& font, double spare) {
    return QFontMetricsF(font).horizontalAdvance(text) + spare;
}
