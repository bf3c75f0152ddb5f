#pragma once

#include <QString>

// The one rule for "this is a Wayland session", from the session's variables as they are ("" when
// unset): $WAYLAND_DISPLAY set, or $XDG_SESSION_TYPE "wayland". It holds whatever platform Qt runs
// on (under XWayland Qt is "xcb", but the X server then sees only X applications).
inline bool SLIsWaylandSession(const QString& waylandDisplay, const QString& sessionType) {
    return !waylandDisplay.isEmpty() ||
           sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}
