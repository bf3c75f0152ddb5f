#pragma once

#include "platform/core/ScreenGrabber.h"

class SLWaylandConnection;

// Pictures of the desktop on KDE Plasma through KWin's screenshot service (org.kde.KWin.ScreenShot2
// on the session bus): KWin writes the raw picture into a pipe of ours and tells its size and
// format in its reply. KWin serves only programs whose desktop entry asks for the service
// (X-KDE-DBUS-Restricted-Interfaces), and only while it composites with OpenGL. Main thread.
class SLKWinScreenGrabber : public ScreenGrabber {
  public:
    // overlays: the connection our layer-shell overlays live on (may be null); they are veiled
    // while a picture is on its way, so that it shows what lies beneath them.
    explicit SLKWinScreenGrabber(SLWaylandConnection* overlays = nullptr) : overlays_(overlays) {}

    // Whether KWin's screenshot service is on the session bus.
    static bool available();

    // A picture of the area in layout pixels (KWin's global coordinates), at the area's size.
    // done runs later on the main thread, exactly once; with a null image when KWin refused or
    // failed (logged).
    void grab(const QRect& area, Done done) override;

  private:
    SLWaylandConnection* overlays_;
};
