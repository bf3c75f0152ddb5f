#include "RemoteOnDesktop.h"

#include "model/SLDevice.h"

#include <algorithm>

// Held pointer button: the style's picture on the presentation screen's centre, following the aim.
TEST_F(RemoteOnDesktop, PointerButtonShowsThePointerThatFollowsTheRemote) {
    start(SLButtonSettingBlackout);
    play({"pointer down", "rest 300ms"});
    const QRect shown = waitForDrawnArea(false);
    ASSERT_FALSE(shown.isEmpty()) << appOutput();
    EXPECT_LT((shown.center() - QPoint(720, 450)).manhattanLength(), 60) << shown.x() << "," << shown.y();

    play({"aim 10 0 over 500ms", "rest 300ms"});
    QRect moved;
    settleUntil([&] {
        moved = drawnArea();
        return moved.center().x() > shown.center().x() + 200;
    });
    EXPECT_GT(moved.center().x(), shown.center().x() + 200) << "aiming right moves the pointer right";
    EXPECT_LT(std::abs(moved.center().y() - shown.center().y()), 60);

    play({"pointer up", "rest 200ms"});
    EXPECT_TRUE(waitForDrawnArea(true).isEmpty()) << "releasing the button removes the pointer";
}

// Setting 2: the first short press takes the X pointer to the screen's centre, then it follows
// the aim; a second press clicks, a hold drags. The X server's own record of what reached a window
// is xev's, over the whole desktop.
TEST_F(RemoteOnDesktop, CursorControlMovesClicksAndDragsTheXPointer) {
    start(SLButtonSettingCursorControl, 1);
    XEventRecorder xev;
    play({"hot short", "rest 300ms"});
    ASSERT_TRUE(settleUntil([&] { return (xPointer() - QPoint(2160, 450)).manhattanLength() < 3; }))
        << xPointer().x() << "," << xPointer().y();

    play({"aim 5 0 over 300ms", "rest 300ms"});
    ASSERT_TRUE(settleUntil([&] { return xPointer().x() > 2200; })) << xPointer().x();

    xev.clear();
    play({"hot short", "rest 300ms"});
    ASSERT_TRUE(settleUntil([&] { return xev.count("ButtonRelease") >= 1; })) << xev.text().toStdString();
    EXPECT_EQ(xev.count("ButtonPress"), 1);

    xev.clear();
    play({"rest 400ms", "hot hold", "aim 0 3 over 300ms", "rest 200ms", "hot release", "rest 200ms"});
    ASSERT_TRUE(settleUntil([&] { return xev.count("ButtonRelease") >= 1; })) << xev.text().toStdString();
    EXPECT_EQ(xev.count("ButtonPress"), 1);
    EXPECT_GT(xev.count("MotionNotify", "state 0x100"), 0) << "a hold moves the pointer with the button down";
}

// Setting 4: a short press shows the lens, a hold the screen magnified twice around the centre,
// the release the lens again.
TEST_F(RemoteOnDesktop, MagnifierShowsTheLensThenTheMagnifiedScreen) {
    start(SLButtonSettingMagnifier);
    play({"hot short", "rest 300ms"});
    const QRect lens = waitForDrawnArea(false);
    ASSERT_FALSE(lens.isEmpty()) << appOutput();
    EXPECT_LT((lens.center() - QPoint(720, 450)).manhattanLength(), 80);

    play({"hot hold", "rest 500ms"});
    // Within the circle, the pixel d from the centre shows the pattern d / 2 from it. The samples
    // fall on the middle of the pattern's cells (the centre, 720 and 450, sits on a cell edge
    // across and 2 pixels into a cell down), and the smoothing of the enlargement is allowed for.
    const QPoint centre(720, 450);
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
               std::abs(qBlue(a) - qBlue(b)) < 40;
    };
    const auto magnifiedShare = [&] {
        const QImage shot = desktop();
        int checked = 0, matching = 0;
        for (int dy = -60; dy <= 52; dy += 16) {
            for (int dx = -56; dx <= 56; dx += 16) {
                const QPoint at = centre + QPoint(dx, dy), source = centre + QPoint(dx / 2, dy / 2);
                ++checked;
                matching += close(shot.pixel(at), pattern().pixel(source)) ? 1 : 0;
            }
        }
        return static_cast<double>(matching) / checked;
    };
    ASSERT_TRUE(settleUntil([&] { return magnifiedShare() > 0.7; }))
        << magnifiedShare() << " " << drawnArea().width() << "\n"
        << appOutput();

    play({"hot release", "rest 300ms"});
    ASSERT_TRUE(settleUntil([&] { return magnifiedShare() < 0.4 && drawnArea() == lens; }))
        << "the magnifier closes and the lens is back";
}

// Setting 0 without a presentation application: the screen goes black until the next press.
TEST_F(RemoteOnDesktop, BlackoutWithoutAPresentationApplicationBlacksTheScreen) {
    start(SLButtonSettingBlackout);
    play({"hot short", "rest 300ms"});
    const auto blackAt = [&](QPoint p) { return (desktop().pixel(p) & 0xFFFFFF) == 0; };
    ASSERT_TRUE(settleUntil([&] {
        return blackAt({720, 450}) && blackAt({5, 5}) && blackAt({1430, 890});
    })) << appOutput();
    EXPECT_FALSE(blackAt({2160, 450})) << "only the presentation screen";

    play({"hot short", "rest 300ms"});
    EXPECT_TRUE(waitForDrawnArea(true).isEmpty()) << "the second press lifts the blackout";
}

// Setting 2, a hold while the remote does not hold the cursor (before the first short press): no
// button goes down, so none is left down for the user's mouse to drag with.
TEST_F(RemoteOnDesktop, AHoldWithoutTheCursorLeavesNoButtonDown) {
    start(SLButtonSettingCursorControl);
    XEventRecorder xev;
    play({"hot hold", "aim 0 3 over 300ms", "rest 200ms", "hot release", "rest 300ms"});
    settle(300);
    EXPECT_EQ(xev.count("ButtonPress"), 0) << xev.text().toStdString();
    EXPECT_EQ(xev.count("ButtonRelease"), 0);
}

// Setting 4: two short presses show one lens per screen (two windows over two screens), and a hold
// released at once leaves no magnifier behind. Counted at the end of each play, while the remote
// still streams: a silent remote is soon reported asleep, which ends the lens too.
TEST_F(RemoteOnDesktop, TwoShortPressesShowOneLensPerScreenAndAQuickReleaseNoMagnifier) {
    start(SLButtonSettingMagnifier);
    settle(300);
    const int before = shownAppWindows(); // the tray icon's
    play({"hot short", "rest 300ms", "hot short", "rest 300ms"});
    EXPECT_EQ(shownAppWindows(), before + 2) << "one lens window per screen\n" << appOutput();

    // The release reaches the app within the magnifier's 50 ms.
    play({"hot hold", "hot release", "rest 500ms"});
    EXPECT_EQ(shownAppWindows(), before + 2) << "the lens alone, no magnifier";
}

// Setting 3 with no slide show: a short press shows the pen marker, a hold draws red ink that
// follows the aim with the desktop showing beside it, and the pointer button takes ink and marker
// away. The ink is pure red; the pattern below never is, nor is the marker.
TEST_F(RemoteOnDesktop, HighlighterWithoutAShowDrawsInkThatThePointerButtonTakesAway) {
    start(SLButtonSettingHighlighter);
    const QPoint cursorBefore = xPointer();
    play({"hot short", "rest 300ms"});
    const QRect marker = waitForDrawnArea(false);
    ASSERT_FALSE(marker.isEmpty()) << appOutput();
    EXPECT_LT((marker.center() - QPoint(720, 450)).manhattanLength(), 60) << "on the presentation screen";

    play({"hot hold", "rest 100ms", "aim 5 0 over 300ms", "rest 200ms", "hot release", "rest 300ms"});
    const auto inkExtent = [&] {
        const QImage shot = desktop();
        int left = shot.width(), right = -1, top = shot.height(), bottom = -1;
        for (int y = 0; y < shot.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x < shot.width(); ++x) {
                if ((line[x] & 0xFFFFFFu) != 0xFF0000u)
                    continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    };
    QRect ink;
    settleUntil([&] {
        ink = inkExtent();
        return ink.width() > 40;
    });
    EXPECT_GT(ink.width(), 40) << "aiming 5 degrees right draws to the right; " << appOutput();
    EXPECT_LT(ink.height(), 30) << "a level stroke";
    EXPECT_LT(std::abs(ink.left() + 2 - 720), 8) << "from where the marker was";
    const QImage shot = desktop();
    const QPoint above(ink.center().x(), ink.top() - 12);
    EXPECT_EQ(shot.pixel(above), pattern().pixel(above)) << "the desktop shows beside the ink";
    EXPECT_EQ(xPointer(), cursorBefore) << "the system cursor is not taken";

    play({"pointer down", "rest 300ms", "pointer up", "rest 300ms"});
    EXPECT_TRUE(waitForDrawnArea(true).isEmpty()) << "the pointer button leaves a clean screen";
}
