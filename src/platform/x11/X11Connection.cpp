#include "platform/x11/X11Connection.h"

#include "platform/core/SLWaylandSessionRule.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

bool SLWaylandSession() {
    return SLIsWaylandSession(qEnvironmentVariable("WAYLAND_DISPLAY"),
                              qEnvironmentVariable("XDG_SESSION_TYPE"));
}

namespace {

// Xlib's own handler ends the process with exit(), whose handlers then wait for ever on what the
// input threads still hold. The display is gone: say so and end at once.
int displayLost(Display*) {
    std::fputs("stagelume: the connection to the display was lost; ending\n", stderr);
    std::fflush(stdout);
    std::_Exit(SLDisplayLostStatus);
}

Display* openDisplay() {
    if (SLWaylandSession())
        return nullptr;
    XSetIOErrorHandler(displayLost);
    return XOpenDisplay(nullptr);
}

} // namespace

Display* SLX11OpenOwnDisplay() {
    return openDisplay();
}

Display* SLX11Display() {
    static Display* const display = openDisplay();
    return display;
}
