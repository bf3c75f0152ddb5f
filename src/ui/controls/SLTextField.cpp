#include "ui/controls/SLTextField.h"

#include "localization/SLLocalizedLabel.h"
#include "ui/controls/SLTheme.h"

SLTextField::SLTextField(QWidget* parent) : QLabel(parent) {
    setFont(SLTheme::themeFont());
    setTextColor(SLTheme::themeTextBlackColor());
    setTextFormat(Qt::PlainText);
}

void SLTextField::setLocalizedKey(const QString& key) {
    localizedKey_ = key;
    SLLocalizedLabel::setLocalizedKey(this, key);
    updateGeometry();
}

void SLTextField::setTextColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

void SLTextField::setWraps(bool wraps) {
    setWordWrap(wraps);
    updateGeometry();
}

QSize SLTextField::sizeHint() const {
    if (!wordWrap())
        return QLabel::sizeHint();
    return {kWrappingWidth, heightForWidth(kWrappingWidth)};
}

QSize SLTextField::minimumSizeHint() const {
    // A single line is never squeezed: a layout gives it its whole width or grows the window.
    return wordWrap() ? QLabel::minimumSizeHint() : QLabel::sizeHint();
}
