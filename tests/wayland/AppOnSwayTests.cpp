#include "MagnifiedRamp.h"
#include "NativeTestWindow.h"
#include "TracedApp.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <memory>

namespace {

// The first report of that kind ("move", "press") at or after index from; -1 when none.
qsizetype indexOf(const QStringList& lines, const QString& kind, qsizetype from = 0) {
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (lines[i].startsWith(kind + ' '))
            return i;
    }
    return -1;
}

// How many pixels differ between two pictures of the same size.
int differing(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

QProcessEnvironment swaySession(const HeadlessSway& sway, const QString& xDisplay) {
    QProcessEnvironment session;
    session.insert("WAYLAND_DISPLAY", sway.socket());
    session.insert("XDG_SESSION_TYPE", "wayland");
    session.insert("XDG_CURRENT_DESKTOP", "sway");
    session.insert("DISPLAY", xDisplay);
    session.insert("QT_QPA_PLATFORM", "xcb");
    return session;
}

QPoint placeOf(const QString& line) {
    const QStringList words = line.split(' ');
    return words.size() == 3 ? QPoint(words[1].toInt(), words[2].toInt()) : QPoint(-1, -1);
}

// A headless sway with a native Wayland window, and the session the app runs in there, through
// XWayland as users run it.
class AppOnSway : public ::testing::Test {
  protected:
    // Starts the window with its arguments and finds sway's XWayland display.
    void open(const QStringList& windowArguments = {}) {
        ASSERT_EQ(sway.error(), "");
        window = std::make_unique<NativeTestWindow>(sway, windowArguments);
        ASSERT_TRUE(window->waitFor("ready")) << window->transcript();
        xDisplay = sway.xDisplay();
        ASSERT_FALSE(xDisplay.isEmpty()) << "sway names no XWayland display";
    }
    QProcessEnvironment session() const { return swaySession(sway, xDisplay); }

    HeadlessSway sway;
    std::unique_ptr<NativeTestWindow> window;
    QString xDisplay;
};

} // namespace

// The real app in a sway session, through XWayland as users run it, with the hot button on
// cursor control: a short press takes the cursor to the chosen screen's centre, aiming moves it
// over a native Wayland window, and the next short press clicks that window.
TEST_F(AppOnSway, TheRemoteTakesMovesAndClicksTheCursorOverANativeWindow) {
    ASSERT_NO_FATAL_FAILURE(open());

    TracedApp app(session());
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.setButtonSetting(2)) << "cursor control";
    ASSERT_TRUE(app.waitForFirstEvent()) << app.output().toStdString();

    QString errors;
    EXPECT_EQ(app.play("plug\npair\nrest 1000ms\nhot short\nrest 600ms\naim 3 0 over 400ms\nrest 600ms\n"
                       "hot short\nrest 600ms\n",
                       &errors),
              0)
        << errors.toStdString();
    window->waitFor("release", 3000);
    app.stop();
    const QStringList& lines = window->lines();
    const std::string context =
        window->transcript() + "\n--- app:\n" + app.output().right(3000).toStdString();

    // The chosen screen is the first output, which the window fills: its centre in window pixels.
    const qsizetype centred = lines.indexOf("move 720 450");
    ASSERT_GE(centred, 0) << context;
    const qsizetype press = indexOf(lines, "press", centred);
    ASSERT_GE(press, 0) << context;
    const QPoint clicked = placeOf(lines[press]);
    EXPECT_GT(clicked.x(), 720 + 20) << "aimed to the right before the click\n" << context;
    EXPECT_NEAR(clicked.y(), 450, 20) << context;
    EXPECT_EQ(indexOf(lines, "release", press), press + 1) << context;
    EXPECT_EQ(placeOf(lines[press + 1]), clicked) << context;
}

// The pointer's picture of the real app, whose screens come from XWayland ("XWAYLAND0"), shows
// on the compositor's output at the same place in the layout ("HEADLESS-1"), above the native
// window.
TEST_F(AppOnSway, ThePointerShowsOnTheOutputOfItsXWaylandScreen) {
    ASSERT_NO_FATAL_FAILURE(open());
    TracedApp app(session());
    ASSERT_TRUE(app.waitForFirstEvent()) << app.output().toStdString();
    const QImage before[] = {sway.screenshot("HEADLESS-1"), sway.screenshot("HEADLESS-2")};

    auto presenter = app.startPlaying("plug\npair\nrest 1000ms\npointer down\nrest 4000ms\npointer up\n");
    app.readFor(3000);
    const QImage during[] = {sway.screenshot("HEADLESS-1"), sway.screenshot("HEADLESS-2")};
    presenter->waitForFinished(10000);
    app.stop();
    ASSERT_FALSE(before[0].isNull() || during[0].isNull());
    const int changed = differing(before[0], during[0]) + differing(before[1], during[1]);
    EXPECT_GT(changed, 200) << "the pointer's picture on an output\n"
                            << app.output().right(2000).toStdString();
}

// The magnifier of the real app on sway shows the native window beneath it, twice as large: its
// picture comes from the compositor's screen copy (XWayland's would be black there).
TEST_F(AppOnSway, TheMagnifierShowsTheNativeWindowTwiceAsLarge) {
    ASSERT_NO_FATAL_FAILURE(open({"--ramp"}));
    TracedApp app(session());
    ASSERT_TRUE(app.setButtonSetting(4)) << "the magnifier";
    ASSERT_TRUE(app.waitForFirstEvent()) << app.output().toStdString();

    auto presenter =
        app.startPlaying("plug\npair\nrest 1000ms\nhot short\nrest 500ms\nhot hold\nrest 4000ms\n"
                         "hot release\n");
    app.readFor(3500);
    const QImage shot = sway.screenshot("HEADLESS-1");
    presenter->waitForFinished(10000);
    app.stop();
    ASSERT_FALSE(shot.isNull());

    const std::string log = app.output().right(2000).toStdString();
    const MagnifiedRamp seen = MagnifiedRamp::in(shot);
    ASSERT_GT(seen.changed, 5000) << "no magnifier on the output\n" << log;
    EXPECT_GT(seen.enlarged, seen.tried * 8 / 10) << seen.enlarged << " of " << seen.tried << " around "
                                                  << seen.centre.x() << ", " << seen.centre.y() << "\n"
                                                  << log;
}

// The highlighter of the real app on sway, with no slide show: its ink goes to the compositor's
// layer-shell surface, and the compositor's own screenshot shows the red stroke over the native
// window; after the pointer button none is left.
TEST_F(AppOnSway, TheHighlightersInkShowsInTheCompositorsScreenshot) {
    ASSERT_NO_FATAL_FAILURE(open());
    TracedApp app(session());
    ASSERT_TRUE(app.setButtonSetting(3)) << "the highlighter";
    ASSERT_TRUE(app.waitForFirstEvent()) << app.output().toStdString();

    auto presenter = app.startPlaying("plug\npair\nrest 1000ms\nhot short\nrest 500ms\nhot hold\n"
                                      "aim 5 0 over 500ms\nrest 300ms\nhot release\nrest 3000ms\n"
                                      "pointer down\nrest 300ms\npointer up\nrest 1500ms\n");
    app.readFor(3800);
    const QImage during = sway.screenshot("HEADLESS-1");
    presenter->waitForFinished(15000);
    const QImage after = sway.screenshot("HEADLESS-1");
    app.stop();
    ASSERT_FALSE(during.isNull() || after.isNull());
    const auto inkIn = [](const QImage& shot) {
        int red = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                red += (shot.pixel(x, y) & 0xFFFFFFu) == 0xFF0000u ? 1 : 0;
        }
        return red;
    };
    const std::string log = app.output().right(2000).toStdString();
    EXPECT_GT(inkIn(during), 4 * 40) << "a stroke 4 points wide and over 40 long\n" << log;
    EXPECT_EQ(inkIn(after), 0) << "the pointer button takes the ink away\n" << log;
}
