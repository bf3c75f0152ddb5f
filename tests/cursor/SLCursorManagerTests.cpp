#include "FakeScreenSource.h"
#include "RecordingCursorInjector.h"
#include "VirtualScheduler.h"
#include "actions/SLCursorManager.h"
#include "overlay/SLScreenCache.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Screens LEFT (0-1440) and RIGHT (1440-2880), both 900 high: display y = 900 - screen y.
class SLCursorManagerTest : public ::testing::Test {
  protected:
    FakeScreenSource screens{FakeScreenSource::sideBySide()};
    VirtualScheduler clock;
    SLScopedMainScheduler scopedClock{clock};
    RecordingCursorInjector system;
    SLCursorManager cursor{system, system};

    SLScreenRef screen(size_t index) const { return SLScreenCache::sharedInstance().allScreens().at(index); }
};

SLMouseEvent event(SLMouseEvent::Type type, double x, double y, int64_t clickState = 0) {
    return {type, QPointF(x, y), clickState};
}

} // namespace

TEST_F(SLCursorManagerTest, RecenterMovesEvenWhileNotControllingAndWarpsInDisplaySpace) {
    cursor.recenterAtScreen(screen(1));
    EXPECT_EQ(cursor.cursorPoint(), QPointF(2160, 450));
    EXPECT_EQ(cursor.currentScreen(), screen(1));
    EXPECT_EQ(system.warps, std::vector<QPointF>{QPointF(2160, 450)});
    EXPECT_EQ(system.events, std::vector<SLMouseEvent>{event(SLMouseEvent::MouseMoved, 2160, 450)});

    cursor.recenterAtScreen(nullptr);
    EXPECT_EQ(cursor.cursorPoint(), QPointF(0, 0)) << "no screen: the origin, which is on LEFT";
}

TEST_F(SLCursorManagerTest, MotionOnlyWhileControllingAndClampedToTheScreen) {
    cursor.recenterAtScreen(screen(1));
    cursor.moveCursorDiffer(QPointF(10, 10), false);
    EXPECT_EQ(cursor.cursorPoint(), QPointF(2160, 450)) << "not controlling";

    cursor.startControlCursor();
    cursor.moveCursorDiffer(QPointF(1000, 20), true);
    EXPECT_EQ(cursor.cursorPoint(), QPointF(2880, 470)) << "the right edge of the rightmost screen";
    EXPECT_EQ(system.events.back(), event(SLMouseEvent::LeftMouseDragged, 2880, 430));

    cursor.moveCursorDiffer(QPointF(0, -2000), false);
    EXPECT_EQ(cursor.cursorPoint(), QPointF(2880, 0))
        << "a target outside every screen: clamped to the last one";
}

TEST_F(SLCursorManagerTest, SharedEdgeBelongsToTheRightHandScreen) {
    cursor.startControlCursor();
    cursor.moveCursorCenter(QPointF(1440, 300), false);
    EXPECT_EQ(cursor.currentScreen(), screen(1));
    cursor.moveCursorCenter(QPointF(1439.5, 300), false);
    EXPECT_EQ(cursor.currentScreen(), screen(0));
}

TEST(SLCursorManagerScaled, ReachesEveryScaledScreenAndPostsXPixelsOfThatScreen) {
    FakeScreenSource screens{FakeScreenSource::sideBySideAtRatio2()};
    VirtualScheduler clock;
    SLScopedMainScheduler scopedClock{clock};
    RecordingCursorInjector system;
    SLCursorManager cursor{system, system};
    const SLScreenList& all = SLScreenCache::sharedInstance().allScreens();

    cursor.recenterAtScreen(all.at(0));
    EXPECT_EQ(system.warps.back(), QPointF(720, 450)) << "the centre of LEFT in X pixels";
    cursor.recenterAtScreen(all.at(1));
    EXPECT_EQ(cursor.cursorPoint(), QPointF(1080, 225));
    EXPECT_EQ(system.warps.back(), QPointF(2160, 450)) << "the centre of RIGHT in X pixels";

    cursor.startControlCursor();
    cursor.recenterAtScreen(all.at(0));
    cursor.moveCursorDiffer(QPointF(500, 0), false);
    EXPECT_EQ(cursor.currentScreen(), all.at(1)) << "across the shared edge onto RIGHT";
    EXPECT_EQ(system.warps.back(), QPointF(1720, 450));
    cursor.moveCursorDiffer(QPointF(5000, 0), false);
    EXPECT_EQ(cursor.cursorPoint(), QPointF(1440, 225));
    EXPECT_EQ(system.warps.back(), QPointF(2880, 450)) << "the right edge of the X desktop";

    system.realPosition = QPointF(2000, 100);
    cursor.performDragStart();
    EXPECT_EQ(cursor.cursorPoint(), QPointF(1000, 400)) << "read back through RIGHT's ratio";
    EXPECT_EQ(system.events.back(), event(SLMouseEvent::LeftMouseDown, 2000, 100));
}

// At mixed ratios the X pixel of a point on the shared column depends on the screen it goes
// through: the one the cursor is on.
TEST(SLCursorManagerScaled, OnTheSharedColumnAtMixedRatiosTheCursorGoesThroughTheRightHandScreen) {
    std::vector<SLScreenDescription> layout = FakeScreenSource::sideBySide();
    layout[1].backingScaleFactor = 2;
    layout[1].pixelGeometry = QRectF(1440, 0, 2880, 1800);
    FakeScreenSource screens{layout};
    VirtualScheduler clock;
    SLScopedMainScheduler scopedClock{clock};
    RecordingCursorInjector system;
    SLCursorManager cursor{system, system};

    cursor.startControlCursor();
    cursor.moveCursorCenter(QPointF(1440, 450), false);
    EXPECT_EQ(cursor.currentScreen(), SLScreenCache::sharedInstance().allScreens().at(1));
    EXPECT_EQ(system.warps.back(), QPointF(1440, 900)) << "half way down RIGHT, in its X pixels";

    system.realPosition = QPointF(1440, 900);
    cursor.performDragStart();
    EXPECT_EQ(cursor.cursorPoint(), QPointF(1440, 450)) << "and back the same way";
}

TEST_F(SLCursorManagerTest, ClicksWithinTheWindowFormASeriesOfUpToThree) {
    struct Click {
        std::chrono::milliseconds after;
        uint64_t count;
        int64_t clickState;
    };
    const std::vector<Click> clicks = {
        {0ms, 1, 0}, {200ms, 2, 2}, {200ms, 3, 3}, {200ms, 3, 3}, {500ms, 1, 0}};
    system.realPosition = QPointF(100, 200);
    for (const Click& click : clicks) {
        clock.advance(click.after);
        system.events.clear();
        cursor.performClick();
        EXPECT_EQ(cursor.count(), click.count);
        EXPECT_EQ(system.events,
                  (std::vector<SLMouseEvent>{event(SLMouseEvent::LeftMouseDown, 100, 200, click.clickState),
                                             event(SLMouseEvent::LeftMouseUp, 100, 200, click.clickState)}));
    }
    EXPECT_EQ(cursor.cursorPoint(), QPointF(100, 700)) << "the real position, in screen space";
}

TEST_F(SLCursorManagerTest, MotionRightAfterAClickIsDroppedNotDeferred) {
    cursor.startControlCursor();
    cursor.moveCursorCenter(QPointF(500, 500), false);
    cursor.performClick();
    clock.advance(299ms);
    EXPECT_FALSE(cursor.movable());
    cursor.moveCursorDiffer(QPointF(50, 0), false);
    cursor.moveCursorCenter(QPointF(900, 100), false);
    EXPECT_EQ(cursor.cursorPoint(), QPointF(500, 500));
    clock.advance(1ms);
    EXPECT_TRUE(cursor.movable());
    cursor.moveCursorDiffer(QPointF(5, 0), false);
    EXPECT_EQ(cursor.cursorPoint(), QPointF(505, 500));
}

// No button goes down that nothing would lift: a drag needs the cursor held, and giving the cursor
// back lifts the button first.
TEST_F(SLCursorManagerTest, EveryButtonDownOfADragHasItsUp) {
    system.realPosition = QPointF(300, 400);
    cursor.performDragStart();
    cursor.performDragEnd();
    EXPECT_TRUE(system.events.empty()) << "no drag while the cursor is free";

    cursor.startControlCursor();
    cursor.performDragEnd();
    EXPECT_TRUE(system.events.empty()) << "no up without a down";
    cursor.performDragStart();
    cursor.performDragStart();
    EXPECT_EQ(system.events, std::vector<SLMouseEvent>{event(SLMouseEvent::LeftMouseDown, 300, 400)});
    EXPECT_TRUE(cursor.dragging());
    cursor.moveCursorDiffer(QPointF(20, 0), true);
    cursor.performDragEnd();
    EXPECT_EQ(system.events.back(), event(SLMouseEvent::LeftMouseUp, 320, 400));

    cursor.performDragStart();
    system.events.clear();
    cursor.stopControlCursor();
    EXPECT_EQ(system.events, std::vector<SLMouseEvent>{event(SLMouseEvent::LeftMouseUp, 320, 400)});
    EXPECT_FALSE(cursor.dragging());
}
