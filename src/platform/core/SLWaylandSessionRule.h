#pragma once

#include <QString>

// The one rule for "this is a Wayland session", from the session's variables as they are ("" when
// unset): $WAYLAND_DISPLAY set, or $XDG_SESSION_TYPE "wayland". It holds whatever platform Qt runs
// on (under XWayland Qt is "xcb", but the X server then sees only X applications).
inline bool SLIsWaylandSession(const QString& waylandDisplay, const QString& sessionType) {
    return !waylandDisplay.isEmpty() ||
           sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

// The Qt platform the app's own windows run on, or "" to leave Qt its choice: in a Wayland
// session with XWayland at hand ($DISPLAY set) and no platform asked for, "xcb". The settings
// window, alerts and tray icon are X windows there as on X11; what must reach the session's
// native windows goes through the compositor's own doors.
inline QString SLAppQtPlatform(const QString& waylandDisplay, const QString& sessionType,
                               const QString& display, const QString& askedPlatform) {
    if (!askedPlatform.isEmpty() || display.isEmpty() || !SLIsWaylandSession(waylandDisplay, sessionType))
        return {};
    return QStringLiteral("xcb");
}
