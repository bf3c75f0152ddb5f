#include "VirtualScheduler.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SLTimer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Ms = std::chrono::milliseconds;

namespace {
constexpr Ms kActivation = 100s;
constexpr Ms kRecheck = std::chrono::hours(24 * 24);

// Spins the real event loop until done() or a generous safety limit.
template <typename Done> void spinUntil(Done done) {
    QEventLoop loop;
    QTimer guard;
    guard.start(5000);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (!done() && guard.isActive())
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}
} // namespace

TEST(SLTimer, OneShotActivationFiresAtOneHundredSecondsExactly) {
    VirtualScheduler clock;
    SLTimer timer;
    int fired = 0;
    timer.start(
        kActivation, false, [&] { ++fired; }, clock);
    clock.advance(kActivation - 1ms);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer.isValid());
    clock.advance(1ms);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isValid());
    clock.advance(kActivation * 3);
    EXPECT_EQ(fired, 1);
}

TEST(SLTimer, RepeatingTwentyFourDayRecheckFiresEachPeriod) {
    VirtualScheduler clock;
    SLTimer timer;
    std::vector<Ms> firedAt;
    timer.start(
        kRecheck, true, [&] { firedAt.push_back(clock.now()); }, clock);
    clock.advance(kRecheck * 3 + 1h);
    EXPECT_EQ(firedAt, (std::vector<Ms>{kRecheck, kRecheck * 2, kRecheck * 3}));
}

TEST(SLTimer, RestartInvalidateAndDestructionStopTheTimer) {
    VirtualScheduler clock;
    int fired = 0;
    {
        SLTimer timer;
        timer.start(
            kActivation, false, [&] { ++fired; }, clock);
        clock.advance(60s);
        // Restarting counts again from now, as re-activating does.
        timer.start(
            kActivation, false, [&] { ++fired; }, clock);
        clock.advance(60s);
        EXPECT_EQ(fired, 0);
        timer.invalidate();
        clock.advance(kActivation);
        EXPECT_EQ(fired, 0);
        timer.start(
            1s, true, [&] { ++fired; }, clock);
    }
    clock.advance(10s);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(VirtualScheduler, TasksRunInDeadlineOrderAndMayScheduleMore) {
    VirtualScheduler clock;
    std::vector<std::string> order;
    clock.after(200ms, [&] { order.push_back("200"); });
    clock.after(50ms, [&] {
        order.push_back("50");
        clock.after(50ms, [&] { order.push_back("50+50"); });
    });
    clock.after(50ms, [&] { order.push_back("50 second"); });
    clock.advance(1s);
    EXPECT_EQ(order, (std::vector<std::string>{"50", "50 second", "50+50", "200"}));
    EXPECT_EQ(clock.now(), 1000ms);
}

TEST(MainQueue, DelayedDispatchRunsOnTheMainSchedulerAfterTheDelay) {
    VirtualScheduler clock;
    SLScopedMainScheduler installed(clock);
    std::vector<int> ran;
    SLDispatchMainAfter(200ms, [&] { ran.push_back(200); });
    SLDispatchMainAfter(50ms, [&] { ran.push_back(50); });
    clock.advance(49ms);
    EXPECT_TRUE(ran.empty());
    clock.advance(151ms);
    EXPECT_EQ(ran, (std::vector<int>{50, 200}));
}

TEST(MainQueue, TasksFromAnotherThreadRunOnTheMainThreadInOrder) {
    std::vector<int> ran;
    std::vector<bool> onMain;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            SLDispatchMain([&, i] {
                ran.push_back(i);
                onMain.push_back(SLIsMainThread());
            });
        }
    });
    worker.join();
    EXPECT_TRUE(SLIsMainThread());
    spinUntil([&] { return ran.size() == 100; });
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ran[i], i);
    EXPECT_EQ(std::count(onMain.begin(), onMain.end(), true), 100);
}

TEST(MainQueue, DelayedDispatchFromAnotherThreadHopsToTheMainThreadFirst) {
    VirtualScheduler clock;
    SLScopedMainScheduler installed(clock);
    bool ran = false;
    std::thread worker([&] { SLDispatchMainAfter(200ms, [&] { ran = SLIsMainThread(); }); });
    worker.join();
    spinUntil([&] { return clock.pendingCount() == 1; });
    clock.advance(200ms);
    EXPECT_TRUE(ran);
}

TEST(QtScheduler, RealTimersFireOnTheEventLoopAndCancelWorks) {
    Scheduler& scheduler = SLMainScheduler();
    std::vector<std::string> fired;
    scheduler.after(20ms, [&] { fired.push_back("after"); });
    const auto cancelled = scheduler.after(10ms, [&] { fired.push_back("cancelled"); });
    scheduler.cancel(cancelled);
    int ticks = 0;
    Scheduler::TimerId repeating = 0;
    repeating = scheduler.every(5ms, [&] {
        if (++ticks == 3)
            scheduler.cancel(repeating);
    });
    spinUntil([&] { return fired.size() == 1 && ticks == 3; });
    EXPECT_EQ(fired, std::vector<std::string>{"after"});
    EXPECT_EQ(ticks, 3);
}
