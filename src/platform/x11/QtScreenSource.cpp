#include "platform/x11/SLScreenSource.h"

#include "platform/x11/X11Monitors.h"

#include <QGuiApplication>
#include <QHash>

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
        if (monitor)
            d.connectorName = monitor->connectorName;
        // The X server's own pixels, exact also where Qt rounded a fractional ratio.
        if (monitor && monitor->geometry)
            d.pixelGeometry = QRectF(*monitor->geometry);
        // Elsewhere Qt's own coordinates are the window system's.
        if (!onX11)
            d.pixelGeometry = d.geometry;
        descriptions.push_back(std::move(d));
    }
    return descriptions;
}
