#include "platform/x11/X11ScreenChangeWatcher.h"

#include "platform/x11/X11Connection.h"

#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

std::unique_ptr<X11ScreenChangeWatcher> X11ScreenChangeWatcher::create(std::function<void()> changed) {
    if (SLWaylandSession())
        return nullptr;
    // A connection of its own: events read by other users of the shared one would never wake the
    // notifier.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
        XCloseDisplay(display);
        return nullptr;
    }
    XRRSelectInput(display, DefaultRootWindow(display),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    // A RandR monitor set or deleted ("xrandr --setmonitor") comes as the root's ConfigureNotify only.
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask);
    XFlush(display);
    return std::unique_ptr<X11ScreenChangeWatcher>(
        new X11ScreenChangeWatcher(display, eventBase, std::move(changed)));
}

X11ScreenChangeWatcher::X11ScreenChangeWatcher(Display* display, int eventBase, std::function<void()> changed)
    : display_(display), eventBase_(eventBase), changed_(std::move(changed)),
      notifier_(new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
}

X11ScreenChangeWatcher::~X11ScreenChangeWatcher() {
    notifier_->setEnabled(false);
    XCloseDisplay(display_);
}

void X11ScreenChangeWatcher::readEvents() {
    bool changed = false;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        const int type = event.type - eventBase_;
        if (type == RRScreenChangeNotify || type == RRNotify ||
            (event.type == ConfigureNotify && event.xconfigure.window == DefaultRootWindow(display_))) {
            XRRUpdateConfiguration(&event);
            changed = true;
        }
    }
    if (changed && changed_)
        changed_();
}
