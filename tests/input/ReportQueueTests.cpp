#include "input/SLMotionProcessingThread.h"
#include "input/SLReportQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
std::unique_ptr<SLReportRecord> recordOfType(uint8_t type, uint8_t subCode = 0, uint8_t identity = 0) {
    auto record = std::make_unique<SLReportRecord>();
    record->type = type;
    record->identity = identity;
    record->w[0] = subCode;
    return record;
}

struct CountingMotion final : SLMotionHandOff {
    std::vector<uint8_t> created;
    int fed = 0;
    void createDevice(uint8_t identityByte) override { created.push_back(identityByte); }
    bool hasDevice() const override { return !created.empty(); }
    void motionReset() override {}
    void feedMotion(const SLReportRecord&) override { ++fed; }
};
} // namespace

TEST(SLReportQueue, HandsRecordsOverInOrderAcrossThreads) {
    SLReportQueue queue;
    ASSERT_TRUE(queue.initialise());
    std::vector<uint8_t> popped;
    std::thread consumer([&] {
        for (int i = 0; i < 1000; ++i)
            popped.push_back(queue.popFront()->identity);
    });
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(queue.pushBack(recordOfType(1, 0, static_cast<uint8_t>(i))), SLReportQueue::Pushed);
    consumer.join();
    ASSERT_EQ(popped.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(popped[static_cast<size_t>(i)], static_cast<uint8_t>(i));
}

TEST(SLReportQueue, ClosingEndsAWaitingPopAndRefusesPushes) {
    SLReportQueue queue;
    queue.initialise();
    std::atomic<bool> gotNothing{false};
    std::thread consumer([&] { gotNothing = queue.popFront() == nullptr; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.close();
    consumer.join();
    EXPECT_TRUE(gotNothing);
    EXPECT_EQ(queue.pushBack(recordOfType(3)), SLReportQueue::Refused);
    EXPECT_EQ(queue.size(), 0u);

    queue.initialise(); // open again, empty
    EXPECT_EQ(queue.pushBack(recordOfType(3)), SLReportQueue::Pushed);
    EXPECT_EQ(queue.size(), 1u);
}

// A receiver (or a virtual one) sending faster than the motion thread takes: samples make room,
// oldest first, and are counted; a press or a status report is never lost.
TEST(SLReportQueue, AtCapacityTheOldestMotionSampleMakesRoomAndButtonsAreKept) {
    constexpr uint8_t M = SLReportRecord::Motion, B = SLReportRecord::Button,
                      S = SLReportRecord::ReceiverStatus;
    const struct {
        const char* name;
        std::vector<std::pair<uint8_t, uint8_t>> pushed; // (type, identity), capacity 3
        std::vector<uint8_t> queued;                     // identities, front first
        uint64_t dropped;
    } cases[] = {
        {"within capacity", {{M, 1}, {B, 2}, {M, 3}}, {1, 2, 3}, 0},
        {"samples push out the oldest", {{M, 1}, {B, 2}, {M, 3}, {M, 4}, {M, 5}}, {2, 4, 5}, 2},
        {"a press pushes out a sample", {{M, 1}, {M, 2}, {M, 3}, {B, 4}}, {2, 3, 4}, 1},
        {"presses stay beyond capacity", {{B, 1}, {S, 2}, {B, 3}, {B, 4}, {M, 5}}, {1, 2, 3, 4}, 1},
    };
    for (const auto& c : cases) {
        SLReportQueue queue(3);
        queue.initialise();
        for (const auto& [type, identity] : c.pushed)
            EXPECT_EQ(queue.pushBack(recordOfType(type, 0, identity)), SLReportQueue::Pushed) << c.name;
        std::vector<uint8_t> queued;
        while (queue.size() > 0)
            queued.push_back(queue.popFront()->identity);
        EXPECT_EQ(queued, c.queued) << c.name;
        EXPECT_EQ(queue.droppedMotionSamples(), c.dropped) << c.name;
    }
}

TEST(SLMotionProcessingThread, InterpretsPoppedRecordsAndCreatesTheDeviceWhenAsked) {
    SLReportQueue queue;
    queue.initialise();
    SLInputState state;
    CountingMotion motion;
    std::vector<SLZodivozuzEvent> events;
    SLMotionProcessingThread body(
        queue, state, [&](const SLZodivozuzEvent& e) { events.push_back(e); }, &motion);
    std::thread thread([&] { body.run(); });

    queue.pushBack(recordOfType(1, 0, 7));    // first motion: identity captured, sample dropped
    queue.pushBack(recordOfType(1));          // fed to the new device
    queue.pushBack(recordOfType(3, 9));       // hot short
    queue.pushBack(recordOfType(8, 185, 12)); // a new identity: a new device
    while (queue.size() > 0)
        std::this_thread::yield();
    queue.close();
    thread.join();

    EXPECT_EQ(motion.created, (std::vector<uint8_t>{7, 12}));
    EXPECT_EQ(motion.fed, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].customizedPressed, 1);
    EXPECT_FALSE(state.createDeviceRequest);
}
