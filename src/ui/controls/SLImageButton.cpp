#include "ui/controls/SLImageButton.h"

#include "overlay/SLImageTint.h"
#include "ui/controls/SLTheme.h"

#include <QPainter>

SLImageButton::SLImageButton(QWidget* parent) : SLButton(parent) {}

void SLImageButton::setImage(const QIcon& image) {
    image_ = image;
    update();
}

void SLImageButton::setSelectedImage(const QIcon& image) {
    selectedImage_ = image;
    update();
}

void SLImageButton::setHighlightedImage(const QIcon& image) {
    highlightedImage_ = image;
    update();
}

void SLImageButton::drawButton(QPainter& painter) {
    painter.setOpacity(labelAlpha());
    if (selected()) {
        selectedImage_.paint(&painter, rect());
    } else if ((highlighted() || mouseIn()) && !highlightedImage_.isNull()) {
        highlightedImage_.paint(&painter, rect());
    } else if (highlighted() || mouseIn()) {
        // Rendered at the screen's pixel density before tinting, so the tint stays sharp.
        const QPixmap pixmap = image_.pixmap(size(), devicePixelRatioF());
        painter.drawImage(QRectF(rect()), SLImageTintedWithColor(pixmap.toImage(), SLTheme::grayColor()));
    } else {
        image_.paint(&painter, rect());
    }
}
