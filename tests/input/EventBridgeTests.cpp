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

TEST(SLEventBridge, EveryEventMakesItsStateCallsInOrderWithTheInfoToldApartOnce) {
    struct Case {
        E event;
        Strings calls;
    };
    // "V1.2": the first character in the lowest byte, the zero bytes above it left out.
    const uint64_t firmware = 0x322E3156ULL;
    const std::vector<Case> cases = {
        {E{0, 0, 0, 0, 0, 0, 0},
         {"receiveDongleInsertChanged(0)", "receivePairStateChanged(0)", "receiveBattery(0)",
          "didPressHotButton(0)", "didPressPointerButton(0)"}},
        {E{1, 1, 0, 0, 2, 1, 57},
         {"receiveDongleInsertChanged(1)", "receivePairStateChanged(1)", "receiveBattery(57)",
          "didPressHotButton(2)", "didPressPointerButton(1)"}},
        {E{1, 1, 0, 0, 1, 0, firmware},
         {"receiveDongleInsertChanged(1)", "receivePairStateChanged(1)", "receiveFirmwareVersion(V1.2)",
          "didPressHotButton(1)", "didPressPointerButton(0)"}},
    };
    for (const Case& c : cases) {
        RecordingPresenterEventReceiver handler;
        SLEventBridge::deliver(c.event, &handler, nullptr);
        EXPECT_EQ(handler.calls, c.calls) << c.event.info;
    }
}

TEST(SLEventBridge, WithoutAFilterMovementsAreNotDelivered) {
    RecordingPresenterEventReceiver handler;
    for (int i = 0; i < 10; ++i)
        SLEventBridge::deliver(moving(50, 0), &handler, nullptr);
    EXPECT_TRUE(handler.movements().empty());
    EXPECT_EQ(handler.calls.size(), 50u);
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
