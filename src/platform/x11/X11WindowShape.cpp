#include "platform/x11/X11WindowShape.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <vector>

namespace {

Display* qtDisplay() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

bool hasShapeExtension(Display* display) {
    static const bool has = [display] {
        int event = 0, error = 0;
        return XShapeQueryExtension(display, &event, &error) != 0;
    }();
    return has;
}

} // namespace

bool SLAddToWindowShape(QWindow& window, const QRegion& pixels) {
    Display* display = qtDisplay();
    if (display == nullptr || !hasShapeExtension(display))
        return false;
    if (pixels.isEmpty())
        return true;
    std::vector<XRectangle> rects;
    rects.reserve(static_cast<size_t>(pixels.rectCount()));
    for (const QRect& rect : pixels) {
        rects.push_back({static_cast<short>(rect.x()), static_cast<short>(rect.y()),
                         static_cast<unsigned short>(rect.width()),
                         static_cast<unsigned short>(rect.height())});
    }
    XShapeCombineRectangles(display, static_cast<Window>(window.winId()), ShapeBounding, 0, 0, rects.data(),
                            static_cast<int>(rects.size()), ShapeUnion, Unsorted);
    XFlush(display);
    return true;
}
