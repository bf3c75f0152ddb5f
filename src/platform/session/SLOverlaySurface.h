#pragma once

#include "platform/session/SLSession.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class SLWaylandConnection;

// A surface of the compositor's own that shows one picture over one screen, for sessions where an
// application's window cannot be an overlay (Wayland desktops with the layer shell). Blended,
// above fullscreen windows, letting clicks through. Main thread.
class SLOverlaySurface {
  public:
    virtual ~SLOverlaySurface() = default;
    // pixels: the picture at its drawn size in device pixels; topLeft: its place on the screen,
    // in the screen's device pixels.
    virtual void show(const QImage& pixels, QPoint topLeft) = 0;
    virtual void hide() = 0;
};

// Makes the surface for a screen, given as Qt names it (QScreen::name()) and where it lies in the
// window system's pixels (SLWindowSystemRect); null when the session has no such screen. Unset
// (the X11 way: overlay windows) unless the session installs one.
using SLOverlaySurfaceFactory =
    std::function<std::unique_ptr<SLOverlaySurface>(const QString& screenName, const QRect& place)>;
void SLSetOverlaySurfaceFactory(SLOverlaySurfaceFactory factory);
const SLOverlaySurfaceFactory& SLOverlaySurfaceFactoryInUse();

// A layer-shell surface on the output of this name, made at its first picture (a surface is
// given a picture and its place in one call, so a move draws once).
std::unique_ptr<SLOverlaySurface> SLMakeLayerShellSurface(SLWaylandConnection& connection,
                                                          const QString& output);

// At start: in a Wayland session whose compositor offers the layer shell, overlays become its
// surfaces, through a connection of our own read on the main thread. Returns whether it did.
// Without it they stay XWayland windows: by design on GNOME, told as a problem elsewhere.
bool SLInstallOverlaySurfaces(const SLSession& session = SLSession::current());
