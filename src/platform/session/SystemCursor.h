#pragma once

#include "platform/core/CursorInjector.h"
#include "platform/session/SLSession.h"

#include <QString>

#include <memory>

// How this session's cursor is controlled: XTest only in an X11 session where Qt itself runs on
// the X server ("xcb"). In a Wayland session an X server is XWayland, whose pointer moves only X
// applications' windows: never XTest there, even when Qt runs through XWayland; on wlroots
// desktops the compositor's virtual pointer; on KDE Plasma KWin's fake input, which KWin offers
// only to a program whose installed desktop entry asks for it; on GNOME Mutter's remote desktop,
// else the desktop portal's (which asks the user every session). Otherwise (also on X11 without XTest) a
// uinput pointer when /dev/uinput is writable, else nothing.
enum class SLCursorBackend { XTest, WlrVirtualPointer, KdeFakeInput, GnomeRemoteDesktop, UInput, None };
SLCursorBackend SLChooseCursorBackend(const SLSession& session, const QString& platformName,
                                      bool xtestAvailable, bool uinputWritable);
// The Alert line when no backend serves this session: what cursor control needs here.
QString SLCursorUnavailableMessage(const SLSession& session);
// The Alert line on KDE Plasma when neither KWin's fake input nor uinput serves: what the user
// needs to "what" ("control the cursor", "type keys for presentation programs").
QString SLKdeNeedsMessage(const QString& what);

// The injector and locator of this session, by SLChooseCursorBackend (a locator only with XTest).
// Never null; without a backend the cursor is noted as a missing door and the injector does
// nothing.
std::unique_ptr<CursorInjector> SLMakeSystemCursorInjector();
std::unique_ptr<PointerLocator> SLMakeSystemPointerLocator();
