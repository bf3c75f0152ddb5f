#pragma once

#include <QImage>
#include <QString>

// The pictures compiled into the application (pointer styles, the lens marker "magnifier", the
// add-picture entry), found by name. SVG pictures are rendered at load time.
class SLResourceImages {
  public:
    // Side of the square an SVG picture is rendered into: sharp at the largest pointer size
    // (70 points) on a scale-2 screen.
    static constexpr int kRenderedPixels = 140;

    // The picture of that name, or a null image when there is none.
    static QImage imageNamed(const QString& name);
    static QString resourcePrefix() { return QStringLiteral(":/stagelume/images/"); }
};
