#include "platform/x11/X11Connection.h"

#include "platform/core/SLWaylandSessionRule.h"

#include <X11/Xlib.h>

bool SLWaylandSession() {
    return SLIsWaylandSession(qEnvironmentVariable("WAYLAND_DISPLAY"),
                              qEnvironmentVariable("XDG_SESSION_TYPE"));
}

Display* SLX11Display() {
    static Display* const display = SLWaylandSession() ? nullptr : XOpenDisplay(nullptr);
    return display;
}
