#include "platform/session/SLWindowSystemRect.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

QRect SLWindowSystemRect(const QScreen& screen) {
    const QRect geometry = screen.geometry();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return geometry;
    const double ratio = screen.devicePixelRatio();
    return QRect(geometry.topLeft(), QSize(static_cast<int>(std::lround(geometry.width() * ratio)),
                                           static_cast<int>(std::lround(geometry.height() * ratio))));
}

std::vector<QRect> SLWindowSystemRects() {
    std::vector<QRect> places;
    for (QScreen* screen : QGuiApplication::screens())
        places.push_back(SLWindowSystemRect(*screen));
    return places;
}
