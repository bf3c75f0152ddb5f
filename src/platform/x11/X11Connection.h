#pragma once

// The process's own Xlib connection to $DISPLAY, opened on first use; null without an X server,
// and null in a Wayland session, where the X server (XWayland) sees only X applications and our
// code opens no X connection at all. Main thread only.
// When the connection breaks (the X server went away) the process ends at once with
// SLDisplayLostStatus and one line on standard error.
typedef struct _XDisplay Display;
Display* SLX11Display();
inline constexpr int SLDisplayLostStatus = 4;

// A connection of the caller's own, for a thread other than the main one (the presentation
// worker's window queries): Xlib connections are not shared between threads here. The same rules
// (none under Wayland, a lost display ends the process); the caller closes it with XCloseDisplay.
Display* SLX11OpenOwnDisplay();

// Whether the session is a Wayland one, by SLIsWaylandSession of its variables now.
bool SLWaylandSession();
