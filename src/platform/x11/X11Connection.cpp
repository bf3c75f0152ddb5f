#include "platform/x11/X11Connection.h"

#include <X11/Xlib.h>

Display* SLX11Display() {
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}
