#pragma once

#include <functional>

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) end the app in order instead of
// killing it where it stands: the handler only writes to a pipe, and the main thread's event loop
// runs terminate. Install once, on the main thread, with an application object present.
void SLInstallTerminationSignals(std::function<void(int signal)> terminate);
