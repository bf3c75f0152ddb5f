#include "platform/x11/CompositorProbe.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11DesktopWindows.h"
#include "platform/x11/X11Monitors.h"
#include "platform/x11/X11ScreenChangeWatcher.h"
#include "platform/x11/XTestCursorInjector.h"

#include <QByteArray>

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would break its templates.
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

// Runs with WAYLAND_DISPLAY set beside the test session's X server (as XWayland would be).
namespace {

// How many clients the X server has, asked on the test's own connection.
int clientCount(Display* display) {
    int count = 0;
    XResClient* clients = nullptr;
    XResQueryClients(display, &count, &clients);
    XFree(clients);
    return count;
}

} // namespace

TEST(WaylandSession, OurCodeOpensNoXConnection) {
    ASSERT_TRUE(SLWaylandSession()) << "ctest sets WAYLAND_DISPLAY";
    Display* observer = XOpenDisplay(nullptr);
    ASSERT_NE(observer, nullptr) << "the test session's X server";
    const int before = clientCount(observer);

    EXPECT_EQ(SLX11Display(), nullptr);
    EXPECT_TRUE(SLCompositorIsRunning()) << "a Wayland compositor composites";
    EXPECT_FALSE(SLX11MonitorNamed(QStringLiteral("LEFT")).has_value());
    EXPECT_EQ(XTestCursorInjector::create(), nullptr);
    EXPECT_EQ(X11DesktopWindows::create(), nullptr);
    EXPECT_EQ(X11ScreenChangeWatcher::create([] {}), nullptr);

    EXPECT_EQ(clientCount(observer), before);
    XCloseDisplay(observer);
}

TEST(WaylandSession, IsTheSessionTypeOrAWaylandDisplay) {
    const QByteArray savedDisplay = qgetenv("WAYLAND_DISPLAY");
    const QByteArray savedType = qgetenv("XDG_SESSION_TYPE");
    const struct {
        const char* waylandDisplay;
        const char* sessionType;
        bool wayland;
    } cases[] = {
        {"wayland-0", nullptr, true}, {nullptr, "wayland", true}, {"wayland-1", "x11", true},
        {nullptr, "x11", false},      {"", "tty", false},         {nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        c.waylandDisplay ? qputenv("WAYLAND_DISPLAY", c.waylandDisplay) : qunsetenv("WAYLAND_DISPLAY");
        c.sessionType ? qputenv("XDG_SESSION_TYPE", c.sessionType) : qunsetenv("XDG_SESSION_TYPE");
        EXPECT_EQ(SLWaylandSession(), c.wayland)
            << (c.waylandDisplay ? c.waylandDisplay : "-") << " " << (c.sessionType ? c.sessionType : "-");
    }
    qputenv("WAYLAND_DISPLAY", savedDisplay);
    savedType.isNull() ? qunsetenv("XDG_SESSION_TYPE") : qputenv("XDG_SESSION_TYPE", savedType);
}
