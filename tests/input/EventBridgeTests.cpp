#include "RecordingPresenterEventReceiver.h"
#include "input/SLEventBridge.h"
#include "input/SLNoiseFilter.h"

#include <gtest/gtest.h>

namespace {
using E = SLZodivozuzEvent;
using Strings = std::vector<std::string>;

E still() {
    return E{1, 1, 0, 0, 0, 0, 0};
}
E moving(int32_t dx, int32_t dy, uint8_t cursorPressed = 0) {
    return E{1, 1, dx, dy, 0, cursorPressed, 0};
}

// A filter that has seen a still event and six movements, so the next movement is delivered.
struct SettledFilter {
    SLNoiseFilter filter;
    RecordingPresenterEventReceiver handler;
    SettledFilter() {
        filter.pass(still(), &handler);
        for (int i = 0; i < 6; ++i)
            filter.pass(moving(5, 5), &handler);
        handler.calls.clear();
    }
};
} // namespace

TEST(SLEventBridge, EveryEventMakesTheSixStateCallsInOrder) {
    for (const E& event : {E{0, 0, 0, 0, 0, 0, 0}, E{1, 1, 0, 0, 2, 1, 57}}) {
        RecordingPresenterEventReceiver handler;
        SLEventBridge::deliver(event, &handler, nullptr);
        const std::string info = std::to_string(event.info);
        EXPECT_EQ(handler.calls,
                  (Strings{"receiveDongleInsertChanged(" + std::to_string(event.dongleInsert) + ")",
                           "receivePairStateChanged(" + std::to_string(event.pairState) + ")",
                           "receiveBattery(" + info + ")", "receiveFirmwareVersion(" + info + ")",
                           "didPressHotButton(" + std::to_string(event.customizedPressed) + ")",
                           "didPressPointerButton(" + std::to_string(event.cursorPressed) + ")"}));
    }
}

TEST(SLEventBridge, WithoutAFilterMovementsAreNotDelivered) {
    RecordingPresenterEventReceiver handler;
    for (int i = 0; i < 10; ++i)
        SLEventBridge::deliver(moving(50, 0), &handler, nullptr);
    EXPECT_TRUE(handler.movements().empty());
    EXPECT_EQ(handler.calls.size(), 60u);
}

TEST(SLNoiseFilter, AStillEventHoldsBackTheNextSixMovements) {
    SLNoiseFilter filter;
    RecordingPresenterEventReceiver handler;
    for (int round = 0; round < 2; ++round) {
        filter.pass(still(), &handler);
        EXPECT_EQ(filter.preventCount(), 0u);
        for (int i = 0; i < 6; ++i)
            filter.pass(moving(10, 0), &handler);
        EXPECT_TRUE(handler.movements().empty()) << round;
        filter.pass(moving(10, 0), &handler);
        EXPECT_EQ(handler.movements(), Strings{"receiveMousePosition(10,0)"}) << round;
        handler.calls.clear();
    }
}

TEST(SLNoiseFilter, DeliversOnlyMovementsOfAtLeastTwo) {
    struct Case {
        int32_t dx, dy;
        bool delivered;
    };
    for (const Case c : {Case{1, 1, false}, Case{-1, 0, false}, Case{0, -1, false}, Case{1, -1, false},
                         Case{2, 0, true}, Case{0, -2, true}, Case{-3, 1, true}}) {
        SettledFilter rig;
        rig.filter.pass(moving(c.dx, c.dy), &rig.handler);
        EXPECT_EQ(rig.handler.movements().size(), c.delivered ? 1u : 0u) << c.dx << "," << c.dy;
    }
}

TEST(SLNoiseFilter, AJumpFarFromTheRecentMeanIsReplacedButRemembered) {
    SLNoiseFilter filter;
    RecordingPresenterEventReceiver handler;
    filter.setRecentDiffer(std::vector<QPointF>(8, QPointF(0, 0)));
    for (int i = 0; i < 6; ++i)
        filter.pass(moving(1, 0), &handler); // counts up without touching the history
    ASSERT_EQ(filter.recentDiffer(), std::vector<QPointF>(8, QPointF(0, 0)));

    filter.pass(moving(600, 0), &handler);
    EXPECT_EQ(handler.movements(), Strings{"receiveMousePosition(0,0)"}); // lastUsed, still (0, 0)
    EXPECT_EQ(filter.recentDiffer().back(), QPointF(600, 0));
    EXPECT_EQ(filter.recentDiffer().size(), 8u);
    EXPECT_EQ(filter.lastUsed(), QPointF(0, 0));

    filter.pass(moving(300, 0), &handler); // mean 75: within 400, delivered and remembered
    EXPECT_EQ(handler.movements().back(), "receiveMousePosition(300,0)");
    EXPECT_EQ(filter.lastUsed(), QPointF(300, 0));
    EXPECT_EQ(filter.recentDiffer().front(), QPointF(0, 0));
    EXPECT_EQ(filter.recentDiffer()[6], QPointF(600, 0));
}

TEST(SLNoiseFilter, ThePointerButtonChoosesPointerOrMouseMovement) {
    for (uint8_t pressed : {uint8_t(0), uint8_t(1)}) {
        SettledFilter rig;
        rig.filter.pass(moving(20, -30, pressed), &rig.handler);
        const std::string name = pressed ? "receivePointerPosition" : "receiveMousePosition";
        EXPECT_EQ(rig.handler.movements(), Strings{name + "(20,-30)"});
    }
}

TEST(SLEventBridge, TraceLineNamesEveryValue) {
    EXPECT_EQ(SLEventBridge::traceLine(E{1, 1, -12, 30, 2, 1, 0x36353433322E3156ULL}),
              "presenter-event dongleInsert=1 pairState=1 dx=-12 dy=30 customizedPressed=2 cursorPressed=1 "
              "info=3906085646303637846");
}
