#include "platform/x11/SLScreenSource.h"

#include "platform/x11/X11Monitors.h"

#include <QGuiApplication>
#include <QHash>

#include <cmath>

namespace {

// Whether Qt's geometry is what Qt makes of these X pixels: the same top-left, the size divided by
// the ratio (give or take Qt's rounding).
bool isQtGeometryOf(const QRectF& geometry, const QRectF& pixels, double ratio) {
    const QSizeF scaled = geometry.size() * ratio;
    return geometry.topLeft() == pixels.topLeft() && std::abs(scaled.width() - pixels.width()) <= ratio &&
           std::abs(scaled.height() - pixels.height()) <= ratio;
}

} // namespace

std::vector<SLScreenDescription> QtScreenSource::screens() const {
    std::vector<SLScreenDescription> descriptions;
    const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
    for (QScreen* screen : QGuiApplication::screens()) {
        SLScreenDescription d{screen->name(),
                              screen->name(),
                              0,
                              QRectF(screen->geometry()),
                              screen->devicePixelRatio(),
                              screen == QGuiApplication::primaryScreen(),
                              screen};
        const auto monitor = onX11 ? SLX11MonitorNamed(screen->name()) : std::nullopt;
        d.displayID = monitor ? monitor->displayID : static_cast<uint32_t>(qHash(screen->name()));
        if (monitor) {
            d.connectorName = monitor->connectorName;
            d.isUserPrimary = monitor->primary;
        }
        // The X server's own pixels, exact also where Qt rounded a fractional ratio.
        if (monitor && monitor->geometry) {
            d.pixelGeometry = QRectF(*monitor->geometry);
            // Qt 6.4 keeps the old geometry of a monitor that came back under the same name
            // elsewhere: the X server's rectangle wins, laid out the way Qt lays out its screens.
            if (!isQtGeometryOf(d.geometry, *d.pixelGeometry, d.backingScaleFactor))
                d.geometry =
                    QRectF(d.pixelGeometry->topLeft(), d.pixelGeometry->size() / d.backingScaleFactor);
        }
        // Elsewhere Qt's own coordinates are the window system's.
        if (!onX11)
            d.pixelGeometry = d.geometry;
        descriptions.push_back(std::move(d));
    }
    return descriptions;
}
