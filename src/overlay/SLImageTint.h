#pragma once

#include <QColor>
#include <QImage>

#include <optional>

// The image in one colour: its grey tones (at 75 % brightness) multiplied by the colour, with the
// image's own transparency kept, in the image's format when that is 32-bit with alpha and else as
// premultiplied ARGB32. Without a colour, an unchanged copy.
QImage SLImageTintedWithColor(const QImage& image, std::optional<QColor> color);
