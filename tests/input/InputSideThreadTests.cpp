#include "VirtualPresenter.h"
#include "input/SLEventBridge.h"
#include "input/SLHidManager.h"
#include "input/SLMotionProcessingThread.h"
#include "input/SLReceiverInputThread.h"
#include "platform/hid/VirtualReceiverBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using namespace SLVirtualReceiver;
using E = SLZodivozuzEvent;

namespace {
// Runs the main loop until done() or a safety limit.
template <typename Done> void spinUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
}
} // namespace

// Both input threads on real descriptors, with their events crossing to the main thread.
TEST(SLInputSide, CarriesAPresenterFromTheSocketToTheMainThread) {
    QTemporaryDir folder;
    SLReportQueue queue;
    queue.initialise();
    SLInputState state;
    state.buttonModeFlag = 1;
    std::vector<std::unique_ptr<HidBackend>> backends;
    backends.push_back(std::make_unique<VirtualReceiverBackend>(folder.path().toStdString()));
    SLHidManager hid(std::move(backends), queue, state);
    SLSystemThreadClock clock;

    std::vector<E> received;
    const SLHIDCallback send =
        SLEventBridge::makeCallback([&](const E& event) { received.push_back(event); });
    SLReceiverInputThread receiver(hid, clock, state, send, 0x1209, 0x5A5D);
    SLMotionProcessingThread motion(queue, state, send, nullptr);
    std::thread receiverThread([&] { receiver.run(); });
    std::thread motionThread([&] { motion.run(); });

    auto has = [&](const E& wanted) {
        return std::find(received.begin(), received.end(), wanted) != received.end();
    };
    spinUntil([&] { return has(E{}); });

    VirtualPresenter presenter(folder.path().toStdString(), "presenter");
    ASSERT_TRUE(presenter.plug());
    ASSERT_TRUE(presenter.waitForModeReports(1, 5s));
    EXPECT_EQ(presenter.lastModeByte(), 0);
    presenter.send(makeReport(ReceiverStatus, 1, Paired));
    presenter.send(makeBatteryReport(1, 57));
    presenter.send(makeReport(Button, 1, HotShort));
    const E shortPress{1, 1, 0, 0, 1, 0, 57};
    spinUntil([&] { return has(shortPress); });
    EXPECT_TRUE(has(E{1, 0, 0, 0, 0, 0, 0}));  // announced
    EXPECT_TRUE(has(E{1, 1, 0, 0, 0, 0, 57})); // battery
    EXPECT_TRUE(has(shortPress));

    received.clear();
    presenter.unplug();
    spinUntil([&] { return has(E{}); });
    EXPECT_EQ(received.back(), E{});

    receiver.requestStop();
    hid.wake();
    receiverThread.join();
    queue.close();
    motionThread.join();
}
