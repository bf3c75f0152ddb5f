#include "platform/x11/CompositorProbe.h"

#include "platform/x11/X11Connection.h"

#include <X11/Xlib.h>

#include <string>

bool SLCompositorIsRunning() {
    Display* display = SLX11Display();
    if (display == nullptr)
        return true;
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.c_str(), False);
    return XGetSelectionOwner(display, selection) != None;
}
