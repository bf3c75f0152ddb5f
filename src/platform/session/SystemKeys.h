#pragma once

#include "platform/core/DesktopWindows.h"
#include "platform/core/KeyInjector.h"
#include "platform/session/SLSession.h"

#include <QString>

#include <memory>

// How this session's keys are typed, by the same rule as the cursor: XTest only in an X11
// session where Qt runs on the X server; in a Wayland session the compositor's own door (the
// virtual keyboard on wlroots desktops, KWin's fake input on KDE Plasma, Mutter's remote desktop or
// else the desktop portal's on GNOME), else a uinput keyboard where /dev/uinput is writable.
enum class SLKeyBackend { XTest, WlrVirtualKeyboard, KdeFakeInput, GnomeRemoteDesktop, UInput, None };
SLKeyBackend SLChooseKeyBackend(const SLSession& session, const QString& platformName, bool xtestAvailable,
                                bool uinputWritable);
// The Alert line when no backend types keys in this session.
QString SLKeysUnavailableMessage(const SLSession& session);

// The key injector of this session; null when none serves it (noted as a missing door). Made
// on the presentation worker, and used there: it has its own connections (X server, Wayland);
// GNOME's D-Bus doors stay on the main thread and get the keys from there.
std::unique_ptr<KeyInjector> SLMakeSystemKeyInjector();

// The desktop's windows for the presentation programs. In an X11 session the X server's. In a
// Wayland session the X server (XWayland) sees only X applications' windows and its keys reach
// only them: keys go through the session's key injector to whatever window has the focus, and a
// presenter the X server cannot see is taken to show its window (a Wayland client cannot bring
// another one forward: the user keeps it in front). Null when neither serves.
std::shared_ptr<DesktopWindows> SLMakeSessionDesktopWindows();
