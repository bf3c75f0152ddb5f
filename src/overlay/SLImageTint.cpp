#include "SLImageTint.h"

#include <algorithm>

namespace {

constexpr double kGreyLevel = 0.75;

int channel(double value) {
    return std::clamp(static_cast<int>(value + 0.5), 0, 255);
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
    return tinted.convertToFormat(image.format() == QImage::Format_Invalid ? QImage::Format_ARGB32
                                                                           : image.format());
}
