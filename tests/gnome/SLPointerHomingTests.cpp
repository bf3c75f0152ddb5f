#include "platform/gnome/SLPointerHoming.h"

#include <gtest/gtest.h>

namespace {

struct Layout {
    const char* name;
    std::vector<QRect> monitors;
    // Where the pointer is known to be after homing.
    QPointF end;
};

} // namespace

// From the middle of every monitor the moves end in the same corner, never the top-left.
TEST(SLPointerHoming, EveryStartEndsInTheSameCorner) {
    const Layout layouts[] = {
        {"one monitor", {QRect(0, 0, 1920, 1080)}, QPointF(1919, 1079)},
        {"two side by side", {QRect(0, 0, 1440, 900), QRect(1440, 0, 1440, 900)}, QPointF(2879, 899)},
        {"taller on the right, tops level",
         {QRect(0, 0, 1440, 900), QRect(1440, 0, 1920, 1080)},
         QPointF(3359, 1079)},
        {"taller on the left, tops level",
         {QRect(0, 0, 1920, 1200), QRect(1920, 0, 1440, 900)},
         QPointF(3359, 0)},
        {"stacked", {QRect(0, 0, 1920, 1080), QRect(0, 1080, 1920, 1080)}, QPointF(1919, 2159)},
        {"right one lower, bottoms level",
         {QRect(0, 0, 1920, 1200), QRect(1920, 300, 1440, 900)},
         QPointF(3359, 1199)},
        {"three in a row",
         {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024), QRect(2560, 0, 1280, 1024)},
         QPointF(3839, 1023)},
        {"origin on the right", {QRect(-1440, 0, 1440, 900), QRect(0, 0, 1440, 900)}, QPointF(1439, 899)},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const std::optional<SLPointerHoming> homing = SLPointerHoming::plan(layout.monitors);
        ASSERT_TRUE(homing.has_value());
        EXPECT_EQ(homing->end, layout.end);
        for (const QRect& monitor : layout.monitors) {
            for (const QPointF start : {QRectF(monitor).center(), QPointF(monitor.topLeft()),
                                        QPointF(monitor.left() + 5, monitor.bottom() - 5)}) {
                QPointF pointer = start;
                for (const QPointF move : homing->moves) {
                    pointer = SLPointerHoming::move(layout.monitors, pointer, move);
                    EXPECT_FALSE(move.x() < 0 && move.y() < 0) << "towards the top-left";
                }
                EXPECT_EQ(pointer, layout.end) << "from " << start.x() << "," << start.y();
            }
        }
    }
}

TEST(SLPointerHoming, AMoveThatWouldLeaveEveryMonitorStopsAtTheEdgeOfItsOwn) {
    const std::vector<QRect> monitors{QRect(0, 0, 1440, 900), QRect(1440, 0, 1920, 1080)};
    EXPECT_EQ(SLPointerHoming::move(monitors, QPointF(100, 100), QPointF(1500, 0)), QPointF(1600, 100));
    EXPECT_EQ(SLPointerHoming::move(monitors, QPointF(100, 100), QPointF(1500, 1000)), QPointF(1439, 899));
    EXPECT_EQ(SLPointerHoming::move(monitors, QPointF(2000, 1000), QPointF(-1900, 0)), QPointF(1440, 1000));
    EXPECT_EQ(SLPointerHoming::move(monitors, QPointF(2000, 1000), QPointF(-1000, -950)), QPointF(1000, 50));
}

TEST(SLPointerHoming, NoMonitorsNoPlan) {
    EXPECT_FALSE(SLPointerHoming::plan({}).has_value());
}
