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
