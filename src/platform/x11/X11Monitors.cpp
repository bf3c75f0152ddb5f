#include "platform/x11/X11Monitors.h"

#include "platform/x11/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

QString outputName(Display* display, XRRScreenResources* resources, RROutput output) {
    XRROutputInfo* info = resources != nullptr ? XRRGetOutputInfo(display, resources, output) : nullptr;
    if (info == nullptr)
        return {};
    QString name = QString::fromLocal8Bit(info->name, info->nameLen);
    XRRFreeOutputInfo(info);
    return name;
}

std::optional<SLX11MonitorInfo> outputNamed(Display* display, XRRScreenResources* resources,
                                            const QString& name) {
    const RROutput primary = XRRGetOutputPrimary(display, DefaultRootWindow(display));
    for (int i = 0; resources != nullptr && i < resources->noutput; ++i) {
        if (outputName(display, resources, resources->outputs[i]) == name)
            return SLX11MonitorInfo{static_cast<uint32_t>(resources->outputs[i]), name, std::nullopt,
                                    resources->outputs[i] == primary};
    }
    return std::nullopt;
}

} // namespace

std::optional<SLX11MonitorInfo> SLX11MonitorNamed(const QString& name) {
    Display* display = SLX11Display();
    if (display == nullptr)
        return std::nullopt;
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, root, False, &count);
    std::optional<SLX11MonitorInfo> found;
    for (int i = 0; i < count && !found; ++i) {
        char* atomName = XGetAtomName(display, monitors[i].name);
        const bool matches = atomName != nullptr && QString::fromLocal8Bit(atomName) == name;
        XFree(atomName);
        if (!matches)
            continue;
        const QRect geometry(monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height);
        if (monitors[i].noutput > 0)
            found = SLX11MonitorInfo{static_cast<uint32_t>(monitors[i].outputs[0]),
                                     outputName(display, resources, monitors[i].outputs[0]), geometry,
                                     monitors[i].primary != 0};
        else
            found = SLX11MonitorInfo{
                static_cast<uint32_t>(monitors[i].name), {}, geometry, monitors[i].primary != 0};
    }
    if (monitors != nullptr)
        XRRFreeMonitors(monitors);
    if (!found)
        found = outputNamed(display, resources, name);
    if (resources != nullptr)
        XRRFreeScreenResources(resources);
    return found;
}
