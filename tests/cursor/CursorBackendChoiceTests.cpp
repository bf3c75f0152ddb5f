#include "platform/session/SystemCursor.h"

#include <gtest/gtest.h>

TEST(SLChooseCursorBackend, XTestOnlyOnX11ElseUInputElseNothing) {
    struct Case {
        const char* platform;
        bool xtest;
        bool uinput;
        SLCursorBackend expected;
    };
    const Case cases[] = {
        {"xcb", true, true, SLCursorBackend::XTest},
        {"xcb", false, true, SLCursorBackend::UInput},
        {"xcb", false, false, SLCursorBackend::None},
        // XWayland answers to XOpenDisplay, but its pointer is not the session's.
        {"wayland", true, true, SLCursorBackend::UInput},
        {"wayland", true, false, SLCursorBackend::None},
        {"offscreen", false, true, SLCursorBackend::UInput},
        {"", true, false, SLCursorBackend::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.platform << " xtest " << c.xtest << " uinput " << c.uinput);
        EXPECT_EQ(SLChooseCursorBackend(QString::fromLatin1(c.platform), c.xtest, c.uinput), c.expected);
    }
}
