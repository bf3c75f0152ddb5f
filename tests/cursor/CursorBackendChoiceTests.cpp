#include "platform/core/SLWaylandSessionRule.h"
#include "platform/session/SystemCursor.h"

#include <gtest/gtest.h>

namespace {
const SLSession kX11 = SLSession::from("", "x11", "XFCE");
const SLSession kWaylandGnome = SLSession::from("wayland-0", "wayland", "ubuntu:GNOME");
const SLSession kWaylandOther = SLSession::from("wayland-0", "wayland", "");
const SLSession kSway = [] {
    SLSession s = SLSession::from("wayland-1", "wayland", "sway");
    s.layerShell = s.virtualPointer = true;
    return s;
}();
SLSession kde(bool fakeInput) {
    SLSession s = SLSession::from("wayland-0", "wayland", "KDE");
    s.layerShell = true;
    s.kdeFakeInput = fakeInput;
    return s;
}
} // namespace

TEST(SLChooseCursorBackend, XTestOnlyInAnX11SessionElseUInputElseNothing) {
    struct Case {
        const char* name;
        SLSession session;
        const char* platform;
        bool xtest;
        bool uinput;
        SLCursorBackend expected;
    };
    const Case cases[] = {
        {"X11", kX11, "xcb", true, true, SLCursorBackend::XTest},
        {"X11 without XTest", kX11, "xcb", false, true, SLCursorBackend::UInput},
        {"X11 with neither", kX11, "xcb", false, false, SLCursorBackend::None},
        // Qt on XWayland is "xcb" and XWayland answers XTest, but its pointer moves only X windows.
        {"Wayland, Qt through XWayland", kWaylandOther, "xcb", true, true, SLCursorBackend::UInput},
        {"Wayland, Qt through XWayland, no uinput", kWaylandOther, "xcb", true, false, SLCursorBackend::None},
        {"Wayland, Qt native", kWaylandOther, "wayland", true, true, SLCursorBackend::UInput},
        // Mutter's remote desktop asks for no permission; uinput is the fallback when it is missing.
        {"GNOME", kWaylandGnome, "xcb", true, true, SLCursorBackend::GnomeRemoteDesktop},
        {"GNOME without uinput", kWaylandGnome, "wayland", false, false, SLCursorBackend::GnomeRemoteDesktop},
        // wlroots' virtual pointer needs no permission and takes layout pixels as they are.
        {"sway", kSway, "xcb", true, true, SLCursorBackend::WlrVirtualPointer},
        {"sway without uinput", kSway, "wayland", false, false, SLCursorBackend::WlrVirtualPointer},
        // KWin offers its fake input only to a program its desktop entries name.
        {"KDE", kde(true), "xcb", true, true, SLCursorBackend::KdeFakeInput},
        {"KDE without uinput", kde(true), "wayland", false, false, SLCursorBackend::KdeFakeInput},
        {"KDE, no desktop entry", kde(false), "wayland", false, true, SLCursorBackend::UInput},
        {"KDE, no desktop entry, no uinput", kde(false), "wayland", false, false, SLCursorBackend::None},
        {"offscreen", kX11, "offscreen", false, true, SLCursorBackend::UInput},
        {"no platform", kX11, "", true, false, SLCursorBackend::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SLChooseCursorBackend(c.session, QString::fromLatin1(c.platform), c.xtest, c.uinput),
                  c.expected);
    }
}

TEST(SLSession, WaylandAndTheDesktopComeFromTheSessionsVariables) {
    struct Case {
        const char* waylandDisplay;
        const char* sessionType;
        const char* currentDesktop;
        bool wayland;
        SLSession::Desktop desktop;
    };
    const Case cases[] = {
        {"", "x11", "GNOME", false, SLSession::Desktop::Gnome},
        {"wayland-0", "", "KDE", true, SLSession::Desktop::Kde},
        {"", "wayland", "ubuntu:GNOME", true, SLSession::Desktop::Gnome},
        {"", "WAYLAND", "sway", true, SLSession::Desktop::Wlroots},
        {"wayland-1", "tty", "", true, SLSession::Desktop::Other},
        {"", "", "X-Cinnamon", false, SLSession::Desktop::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.waylandDisplay << "|" << c.sessionType << "|" << c.currentDesktop);
        const SLSession s = SLSession::from(c.waylandDisplay, c.sessionType, c.currentDesktop);
        EXPECT_EQ(s.wayland, c.wayland);
        EXPECT_EQ(s.desktop, c.desktop);
    }
}

TEST(SLCursorUnavailableMessage, SaysWhatTheDesktopNeeds) {
    EXPECT_EQ(
        SLCursorUnavailableMessage(kWaylandOther),
        QStringLiteral("No way to control the cursor on this desktop (Wayland): it needs write access to "
                       "/dev/uinput (see the README's Wayland section)"));
    EXPECT_EQ(
        SLCursorUnavailableMessage(kWaylandGnome),
        QStringLiteral("No way to control the cursor on GNOME (Wayland): neither Mutter's remote desktop "
                       "(org.gnome.Mutter.RemoteDesktop on the session bus) nor the desktop portal's is "
                       "there, and /dev/uinput is not writable (see the README's Wayland section)"));
    EXPECT_TRUE(SLCursorUnavailableMessage(kX11).contains(QLatin1String("XTest")));
    EXPECT_EQ(
        SLCursorUnavailableMessage(kde(false)),
        QStringLiteral("No way to control the cursor on KDE (Wayland): KWin offers its fake input only to "
                       "Stagelume started from its installed desktop entry, and /dev/uinput is not "
                       "writable (see the README's Wayland section)"));
}

TEST(SLAppQtPlatform, AWaylandSessionWithXWaylandRunsTheAppsWindowsThroughIt) {
    struct Case {
        const char* waylandDisplay;
        const char* sessionType;
        const char* display;
        const char* asked;
        const char* expected;
    };
    const Case cases[] = {
        {"wayland-0", "wayland", ":0", "", "xcb"},
        {"", "wayland", ":1", "", "xcb"},
        {"wayland-0", "wayland", "", "", ""},          // no XWayland: Qt's own choice
        {"wayland-0", "wayland", ":0", "wayland", ""}, // asked for explicitly
        {"", "x11", ":0", "", ""},                     // an X11 session needs nothing
        {"wayland-0", "wayland", ":0", "offscreen", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.waylandDisplay << "|" << c.sessionType << "|" << c.display << "|" << c.asked);
        EXPECT_EQ(SLAppQtPlatform(c.waylandDisplay, c.sessionType, c.display, c.asked), QString(c.expected));
    }
}
