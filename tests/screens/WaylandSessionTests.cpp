#include "platform/x11/CompositorProbe.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11DesktopWindows.h"
#include "platform/x11/X11Monitors.h"
#include "platform/x11/X11ScreenChangeWatcher.h"
#include "platform/x11/XTestCursorInjector.h"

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
