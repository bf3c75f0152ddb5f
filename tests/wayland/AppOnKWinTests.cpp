#include "HeadlessKWin.h"
#include "NativeTestWindow.h"
#include "TracedApp.h"

#include <gtest/gtest.h>

namespace {

QPoint placeOf(const QString& line) {
    const QStringList words = line.split(' ');
    return words.size() == 3 ? QPoint(words[1].toInt(), words[2].toInt()) : QPoint(-1, -1);
}

} // namespace

// The real app in a KDE session as users have it: started from the program its desktop entry
// names, as the session's user, on Qt's Wayland platform. With the hot button on cursor control,
// a short press takes the cursor to the chosen screen's centre through KWin's fake input, aiming
// moves it over a native Wayland window, and the next short press clicks that window.
TEST(AppOnKWin, TheRemoteTakesMovesAndClicksTheCursorOverANativeWindow) {
    // The presenter is copied beside the app: the session's user may not reach the build folder.
    HeadlessKWin kwin(KWIN_CLIENT_BINARY, {STAGELUME_BINARY, VIRTUAL_PRESENTER_BINARY});
    ASSERT_EQ(kwin.error(), "");
    NativeTestWindow window(kwin.socket());
    ASSERT_TRUE(window.waitFor("ready")) << window.transcript();

    QProcessEnvironment session;
    session.insert("WAYLAND_DISPLAY", kwin.socket());
    session.insert("XDG_SESSION_TYPE", "wayland");
    session.insert("XDG_CURRENT_DESKTOP", "KDE");
    session.insert("XDG_RUNTIME_DIR", kwin.runtime());
    session.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + kwin.runtime() + "/bus");
    session.insert("DISPLAY", "");
    session.insert("QT_QPA_PLATFORM", "wayland");
    TracedApp app(session, HeadlessKWin::kUser, kwin.trustedCopy(STAGELUME_BINARY),
                  kwin.trustedCopy(VIRTUAL_PRESENTER_BINARY));
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.setButtonSetting(2)) << "cursor control";
    ASSERT_TRUE(app.waitForFirstEvent()) << app.output().toStdString();

    QString errors;
    EXPECT_EQ(app.play("plug\npair\nrest 1000ms\nhot short\nrest 600ms\naim 3 0 over 400ms\nrest 600ms\n"
                       "hot short\nrest 600ms\n",
                       &errors),
              0)
        << errors.toStdString();
    window.waitFor("release", 3000);
    app.stop();
    const QStringList& lines = window.lines();
    // The app's lines but its event traces, for a failure's message.
    QStringList told;
    for (const QByteArray& line : app.output().split('\n')) {
        if (!line.startsWith("presenter-event"))
            told << QString::fromUtf8(line);
    }
    const std::string context =
        window.transcript() + "\n--- app:\n" + told.join('\n').right(3000).toStdString();

    // The chosen screen is the first output, which the window fills: its centre in window pixels.
    const qsizetype centred = lines.indexOf("move 720 450");
    ASSERT_GE(centred, 0) << context;
    const auto press = std::find_if(lines.begin() + centred, lines.end(),
                                    [](const QString& line) { return line.startsWith("press "); });
    ASSERT_NE(press, lines.end()) << context;
    const QPoint clicked = placeOf(*press);
    EXPECT_GT(clicked.x(), 720 + 20) << "aimed to the right before the click\n" << context;
    EXPECT_NEAR(clicked.y(), 450, 20) << context;
    ASSERT_NE(press + 1, lines.end()) << context;
    EXPECT_EQ(*(press + 1), "release " + press->section(' ', 1)) << context;
}
