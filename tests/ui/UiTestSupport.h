#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>
#include <QtTest/QTest>

// What a widget shows, at the screen's device pixel ratio.
inline QImage grabbed(QWidget& widget) {
    return widget.grab().toImage();
}

// The colour at a point given in the widget's own (device-independent) coordinates.
inline QColor pixelAt(const QImage& image, QPointF logical) {
    const QPointF physical = logical * image.devicePixelRatio();
    return image.pixelColor(int(physical.x()), int(physical.y()));
}

inline bool sameColor(const QColor& a, const QColor& b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// Shows a widget as an active top-level window of the given size.
inline void showActive(QWidget& widget, QSize size) {
    widget.resize(size);
    widget.show();
    widget.activateWindow();
    QApplication::setActiveWindow(&widget);
    (void)QTest::qWaitForWindowActive(&widget);
}

// The darkest pixel of an image region, by lightness.
inline int darkestLightness(const QImage& image) {
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}
