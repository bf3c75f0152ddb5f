#include "TracedApp.h"

#include <QProcess>
#include <gtest/gtest.h>

// A logout on X11 often takes the display away before SIGTERM comes. The app, with a remote
// streaming, ends by itself with its own status instead of hanging in its exit handlers.
TEST(DisplayLost, TheAppEndsWhenItsXServerGoesAway) {
    QProcess xvfb;
    xvfb.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x800x24"});
    ASSERT_TRUE(xvfb.waitForStarted(10000));
    QByteArray number;
    while (!number.contains('\n') && xvfb.waitForReadyRead(10000))
        number += xvfb.readAllStandardOutput();
    ASSERT_FALSE(number.trimmed().isEmpty());

    QProcessEnvironment session;
    session.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
    session.insert("QT_QPA_PLATFORM", "xcb");
    session.insert("WAYLAND_DISPLAY", "");
    session.insert("XDG_SESSION_TYPE", "x11");
    TracedApp app(session);
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.waitForFirstEvent());
    const auto presenter = app.startPlaying("plug\npair\nrest 8000ms\n");
    app.readFor(1500);
    ASSERT_TRUE(app.output().contains("pairState=1")) << "the remote streams";

    xvfb.kill();
    xvfb.waitForFinished(5000);
    ASSERT_TRUE(app.waitForEnd(10000)) << "the app hangs after its display went away";
    EXPECT_EQ(app.exitCode(), 4);
}
