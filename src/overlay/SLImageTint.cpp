#include "overlay/SLImageTint.h"

#include <algorithm>

namespace {

constexpr double kGreyLevel = 0.75;

int channel(double value) {
    return std::clamp(static_cast<int>(value + 0.5), 0, 255);
}

bool keepsTint(QImage::Format format) {
    switch (format) {
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return true;
    default:
        return false;
    }
}

} // namespace

QImage SLImageTintedWithColor(const QImage& image, std::optional<QColor> color) {
    if (!color)
        return image.copy();
    QImage tinted = image.convertToFormat(QImage::Format_ARGB32);
    const double r = color->redF(), g = color->greenF(), b = color->blueF();
    for (int y = 0; y < tinted.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x) {
            // Rec. 709 luminance, as the monochrome filter uses.
            const double luminance =
                (0.2126 * qRed(line[x]) + 0.7152 * qGreen(line[x]) + 0.0722 * qBlue(line[x])) * kGreyLevel;
            line[x] = qRgba(channel(luminance * r), channel(luminance * g), channel(luminance * b),
                            qAlpha(line[x]));
        }
    }
    tinted.setDevicePixelRatio(image.devicePixelRatio());
    // Grey, 1-bit and palette formats cannot hold the colour: those come back 32-bit.
    return tinted.convertToFormat(keepsTint(image.format()) ? image.format()
                                                            : QImage::Format_ARGB32_Premultiplied);
}
