#pragma once

#include "platform/core/ScreenGrabber.h"
#include "platform/session/SLSession.h"
#include "platform/session/SLWindowSystemRect.h"

#include <QString>

#include <memory>

// How this session's screens are pictured: Qt's grab of the X server in an X11 session; in a
// Wayland session XWayland sees only X windows (its pictures are black elsewhere), so the
// compositor's own door: wlroots' screen copy; on KDE Plasma KWin's screenshot service, which
// KWin offers only to a program whose installed desktop entry asks for it; on GNOME the desktop
// portal's Screenshot. Else none.
enum class SLGrabBackend { Qt, WlrScreencopy, KWinScreenShot, GnomePortal, None };
SLGrabBackend SLChooseGrabBackend(const SLSession& session, const QString& platformName);
// The Alert line when no backend pictures this session's screens.
QString SLGrabUnavailableMessage(const SLSession& session);

// The grabber of this session, made at first use and kept. Without a backend the pictures are
// noted as a missing door and the grabber hands back null pictures. Main thread.
ScreenGrabber& SLSystemScreenGrabber();
// Puts another grabber in its place (tests); null brings back the session's.
void SLSetSystemScreenGrabber(std::unique_ptr<ScreenGrabber> grabber);
