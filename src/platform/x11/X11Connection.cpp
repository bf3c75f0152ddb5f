#include "platform/x11/X11Connection.h"

#include <QString>

#include <X11/Xlib.h>

bool SLWaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

Display* SLX11Display() {
    static Display* const display = SLWaylandSession() ? nullptr : XOpenDisplay(nullptr);
    return display;
}
