#pragma once

#include <QString>

class SLWaylandGlobals;

// What kind of desktop session the app runs in, from the session's environment:
// $WAYLAND_DISPLAY or $XDG_SESSION_TYPE "wayland" make a Wayland session (whatever platform Qt
// itself runs on: under XWayland it is "xcb", but the X server then sees only X applications);
// $XDG_CURRENT_DESKTOP names the desktop.
struct SLSession {
    enum class Desktop { Gnome, Kde, Wlroots, Other };
    bool wayland = false;
    Desktop desktop = Desktop::Other;
    // What the compositor offers (Wayland only, read through our own connection).
    bool layerShell = false;      // overlay surfaces above fullscreen windows, clicks passing
    bool virtualPointer = false;  // wlroots' virtual pointer
    bool virtualKeyboard = false; // the virtual keyboard protocol (wlroots)
    bool screencopy = false;      // wlroots' screen copy, for pictures of outputs
    bool kdeFakeInput = false;    // KWin's fake input, for programs its desktop entry names

    // The environment, and in a Wayland session the compositor's globals.
    static SLSession fromEnvironment();
    // This process's session: fromEnvironment() at first use (logged), then kept. Main thread.
    static const SLSession& current();
    // waylandDisplay, sessionType and currentDesktop as the variables hold them ("" when unset).
    static SLSession from(const QString& waylandDisplay, const QString& sessionType,
                          const QString& currentDesktop);

    // The compositor's globals fill the offers, and name the desktop when the variables did not.
    void learnFrom(const SLWaylandGlobals& globals);

    // "GNOME", "KDE", "sway or another wlroots desktop", "this desktop".
    QString desktopName() const;
    // One line for the log: the session, the desktop and what it offers.
    QString describe() const;
};
