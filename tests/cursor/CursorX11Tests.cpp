#include "X11TestSupport.h"
#include "actions/SLCursorManager.h"
#include "actions/SLGlobalObjectManager.h"
#include "platform/x11/XTestCursorInjector.h"

#include <QCursor>

#include <gtest/gtest.h>

namespace {

class CursorOnX11 : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(xtest, nullptr) << "XTest on the test session's X server"; }
    SLScreenRef screen(size_t index) const {
        return SLGlobalObjectManager::sharedInstance().allScreens().at(index);
    }
    // The events of one kind the window saw.
    static std::vector<RecordingWindow::Seen> only(const RecordingWindow& window, QEvent::Type type) {
        std::vector<RecordingWindow::Seen> result;
        for (const auto& seen : window.seen) {
            if (seen.type == type)
                result.push_back(seen);
        }
        return result;
    }

    std::unique_ptr<XTestCursorInjector> xtest = XTestCursorInjector::create();
    SLCursorManager cursor{*xtest, *xtest};
};

} // namespace

TEST_F(CursorOnX11, RecenterAndMovesPutTheXPointerWhereExpected) {
    cursor.recenterAtScreen(screen(1));
    settle(50);
    EXPECT_EQ(QCursor::pos(), QPoint(2160, 450));
    cursor.startControlCursor();
    cursor.moveCursorDiffer(QPointF(100, 50), false);
    settle(50);
    EXPECT_EQ(QCursor::pos(), QPoint(2260, 400));
    cursor.moveCursorDiffer(QPointF(5000, 0), false);
    settle(50);
    EXPECT_EQ(QCursor::pos(), QPoint(2880 - 1, 400))
        << "clamped to the right edge; X keeps it on the last pixel";
}

TEST_F(CursorOnX11, TwoClicksAFifthOfASecondApartAreADoubleClick) {
    RecordingWindow window(QRect(0, 0, 1440, 900));
    cursor.startControlCursor();
    cursor.recenterAtScreen(screen(0));
    settle(400);
    cursor.performClick();
    settle(200);
    cursor.performClick();
    settle(200);
    EXPECT_EQ(cursor.count(), 2u);
    ASSERT_EQ(only(window, QEvent::MouseButtonDblClick).size(), 1u);
    EXPECT_EQ(only(window, QEvent::MouseButtonDblClick)[0].globalPosition, QPoint(720, 450));
    EXPECT_EQ(only(window, QEvent::MouseButtonRelease).size(), 2u);
}

TEST_F(CursorOnX11, DragIsPressMotionWithTheButtonHeldAndRelease) {
    RecordingWindow window(QRect(0, 0, 1440, 900));
    cursor.startControlCursor();
    cursor.recenterAtScreen(screen(0));
    settle(400);
    window.seen.clear();
    cursor.performDragStart();
    settle(50);
    for (int step = 0; step < 3; ++step) {
        cursor.moveCursorDiffer(QPointF(30, -10), true);
        settle(30);
    }
    cursor.performDragEnd();
    settle(100);
    ASSERT_GE(window.seen.size(), 5u);
    EXPECT_EQ(window.seen.front().type, QEvent::MouseButtonPress);
    EXPECT_EQ(window.seen.front().globalPosition, QPoint(720, 450));
    const auto moves = only(window, QEvent::MouseMove);
    ASSERT_EQ(moves.size(), 3u);
    for (const auto& move : moves)
        EXPECT_EQ(move.buttons, Qt::LeftButton);
    EXPECT_EQ(moves.back().globalPosition, QPoint(810, 480));
    EXPECT_EQ(window.seen.back().type, QEvent::MouseButtonRelease);
    EXPECT_EQ(window.seen.back().globalPosition, QPoint(810, 480));
}

// Holds at any device pixel ratio: ctest also runs it with QT_SCALE_FACTOR=2.
TEST_F(CursorOnX11, EveryScreenIsReachedAndRecentredOnItsXPixelCentre) {
    cursor.recenterAtScreen(screen(0));
    settle(50);
    EXPECT_EQ(xtest->pointerPosition(), QPointF(720, 450));
    cursor.recenterAtScreen(screen(1));
    settle(50);
    EXPECT_EQ(xtest->pointerPosition(), QPointF(2160, 450));

    cursor.startControlCursor();
    cursor.recenterAtScreen(screen(0));
    cursor.moveCursorDiffer(QPointF(screen(0)->frame().width(), 0), false);
    settle(50);
    EXPECT_EQ(cursor.currentScreen(), screen(1));
    EXPECT_EQ(xtest->pointerPosition(), QPointF(2160, 450)) << "one screen's width on: RIGHT's centre";
    cursor.performDragStart();
    cursor.performDragEnd();
    EXPECT_EQ(cursor.cursorPoint(), screen(1)->frame().center()) << "read back through RIGHT's ratio";

    cursor.moveCursorDiffer(QPointF(100000, 0), false);
    settle(50);
    EXPECT_EQ(xtest->pointerPosition(), QPointF(2880 - 1, 450)) << "the far edge of the X desktop";
}
