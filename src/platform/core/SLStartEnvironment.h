#pragma once

#include <QProcessEnvironment>

// The environment the process started with, for the programs it starts (the installer's
// xdg-open, do shell script, LibreOffice's listener): what the app sets for itself is not theirs,
// such as QT_QPA_PLATFORM=xcb in a Wayland session, which would put the installer under XWayland.
// Captured once at the top of main, before anything is set; until then (tests) the current
// environment stands in.
class SLStartEnvironment {
  public:
    SLStartEnvironment() = delete;

    // Main thread, before any other thread runs; a second call changes nothing.
    static void capture();
    // "NAME=value" entries ending in a null, as posix_spawn takes them. Any thread.
    static char* const* entries();
    // The same, for QProcess.
    static QProcessEnvironment processEnvironment();
};
