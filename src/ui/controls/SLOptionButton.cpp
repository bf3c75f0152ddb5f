#include "ui/controls/SLOptionButton.h"

#include "ui/controls/SLLabelFit.h"
#include "ui/controls/SLTheme.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr double kMaximumImageWidth = 30;
constexpr double kImageToLabel = 8;
} // namespace

SLOptionButton::SLOptionButton(QWidget* parent) : SLButton(parent) {
    setKind(Kind::Choice);
}

void SLOptionButton::setImage(const QIcon& image) {
    image_ = image;
    update();
}

void SLOptionButton::setSelectedImage(const QIcon& image) {
    selectedImage_ = image;
    update();
}

void SLOptionButton::setHighlightedImage(const QIcon& image) {
    highlightedImage_ = image;
    update();
}

void SLOptionButton::updateLayout() {
    const QIcon& wanted = selected()                     ? selectedImage_
                          : (highlighted() || mouseIn()) ? highlightedImage_
                                                         : image_;
    // A state without its own picture keeps showing the previous one.
    if (!wanted.isNull())
        shownImage_ = wanted;
}

QSize SLOptionButton::sizeHint() const {
    const int text = QFontMetrics(SLTheme::themeFont()).horizontalAdvance(localizedText());
    return {int(kMaximumImageWidth + kImageToLabel) + text + int(SLTheme::kLabelSpare),
            int(kMaximumImageWidth)};
}

QRectF SLOptionButton::imageRect() const {
    const double side = std::min<double>(height(), kMaximumImageWidth);
    return {0, (height() - side) / 2, side, side};
}

void SLOptionButton::drawButton(QPainter& painter) {
    if (backgroundColor())
        painter.fillRect(rect(), *backgroundColor());
    const QRectF image = imageRect();
    painter.setOpacity(labelAlpha());
    if (!shownImage_.isNull())
        shownImage_.paint(&painter, image.toAlignedRect());
    const double left = image.right() + kImageToLabel;
    const QRectF label(left, 0, std::max(0.0, width() - left), height());
    const SLLabelFit fit(localizedText(), label.width(), SLTheme::themeFont(), 0);
    painter.setFont(fit.font());
    painter.setPen(SLTheme::themeTextBlackColor());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fit.text());
}
