#include "platform/x11/XTestCursorInjector.h"

#include "platform/x11/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cmath>

namespace {

// Positions come in X pixels already; the callers convert per screen.
int pixel(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

std::unique_ptr<XTestCursorInjector> XTestCursorInjector::create() {
    Display* display = SLX11Display();
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
        return nullptr;
    return std::unique_ptr<XTestCursorInjector>(new XTestCursorInjector);
}

void XTestCursorInjector::warp(QPointF position) {
    Display* display = SLX11Display();
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, pixel(position.x()),
                 pixel(position.y()));
    XFlush(display);
}

void XTestCursorInjector::moveTo(QPointF position) {
    // Screen -1: coordinates on the screen the pointer is on, which is the whole desktop here.
    XTestFakeMotionEvent(SLX11Display(), -1, pixel(position.x()), pixel(position.y()), CurrentTime);
}

void XTestCursorInjector::post(const SLMouseEvent& event) {
    Display* display = SLX11Display();
    // A drag is motion while the button is down: the server reports the held button itself.
    moveTo(event.position);
    if (event.type == SLMouseEvent::LeftMouseDown || event.type == SLMouseEvent::LeftMouseUp)
        XTestFakeButtonEvent(display, Button1, event.type == SLMouseEvent::LeftMouseDown, CurrentTime);
    XFlush(display);
}

std::optional<QPointF> XTestCursorInjector::pointerPosition() {
    Display* display = SLX11Display();
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY,
                       &mask))
        return std::nullopt;
    return QPointF(rootX, rootY);
}
