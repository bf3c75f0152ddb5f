#pragma once

class SLWaylandConnection;

// The app's own connection to the Wayland compositor, opened at first use in a Wayland session
// and kept for the process (overlay surfaces and the virtual pointer live on it), read by a
// QSocketNotifier on the main thread. Null outside Wayland or when the compositor offers no
// layer shell. Main thread.
SLWaylandConnection* SLSessionWaylandConnection();
