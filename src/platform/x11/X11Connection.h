#pragma once

// The process's own Xlib connection to $DISPLAY, opened on first use; null without an X server.
// Main thread only.
typedef struct _XDisplay Display;
Display* SLX11Display();
