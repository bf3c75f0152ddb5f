#pragma once

#include <QString>

// What kind of desktop session the app runs in, from the session's environment:
// $WAYLAND_DISPLAY or $XDG_SESSION_TYPE "wayland" make a Wayland session (whatever platform Qt
// itself runs on: under XWayland it is "xcb", but the X server then sees only X applications);
// $XDG_CURRENT_DESKTOP names the desktop.
struct SLSession {
    enum class Desktop { Gnome, Kde, Wlroots, Other };
    bool wayland = false;
    Desktop desktop = Desktop::Other;

    static SLSession fromEnvironment();
    // waylandDisplay, sessionType and currentDesktop as the variables hold them ("" when unset).
    static SLSession from(const QString& waylandDisplay, const QString& sessionType,
                          const QString& currentDesktop);

    // "GNOME", "KDE", "sway or another wlroots desktop", "this desktop".
    QString desktopName() const;
};
