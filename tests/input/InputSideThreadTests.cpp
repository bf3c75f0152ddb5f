#include "VirtualPresenter.h"
#include "input/SLEventBridge.h"
#include "input/SLHidManager.h"
#include "input/SLMotionProcessingThread.h"
#include "input/SLPausingThreadClock.h"
#include "input/SLReceiverInputThread.h"
#include "platform/hid/VirtualReceiverBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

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
    SLReceiverInputThread receiver(hid, clock, state, send, {{0x1209, 0x5A5D}});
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

namespace {
// The receiver input thread alone on a real manager over virtual receivers, in real time, with
// the events it sends kept in order.
struct ReceiverThreadRig {
    QTemporaryDir folder;
    std::string directory = folder.path().toStdString();
    SLReportQueue queue;
    SLInputState state;
    std::unique_ptr<SLHidManager> hid;
    std::unique_ptr<SLPausingThreadClock> clock;
    std::unique_ptr<SLReceiverInputThread> receiver;
    std::thread thread;
    std::mutex mutex;
    std::vector<E> events;

    ReceiverThreadRig() {
        queue.initialise();
        std::vector<std::unique_ptr<HidBackend>> backends;
        backends.push_back(std::make_unique<VirtualReceiverBackend>(directory));
        hid = std::make_unique<SLHidManager>(std::move(backends), queue, state);
        clock = std::make_unique<SLPausingThreadClock>(*hid);
        receiver = std::make_unique<SLReceiverInputThread>(
            *hid, *clock, state,
            [this](const E& event) {
                std::lock_guard<std::mutex> lock(mutex);
                events.push_back(event);
            },
            std::vector<UsbId>{{0x1209, 0x5A5D}});
        thread = std::thread([this] { receiver->run(); });
    }
    ~ReceiverThreadRig() { stop(); }
    void stop() {
        if (!thread.joinable())
            return;
        receiver->requestStop();
        hid->wake();
        thread.join();
    }
    std::vector<E> seen() {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    size_t count(const E& wanted) {
        const std::vector<E> all = seen();
        return static_cast<size_t>(std::count(all.begin(), all.end(), wanted));
    }
    template <typename Done> bool waitFor(Done done, std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        return done();
    }
};

// A listening socket whose backlog is full: a connect to it would wait for ever.
struct FullBacklog {
    int listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    std::vector<int> clients;
    explicit FullBacklog(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 0);
        for (int i = 0; i < 16; ++i) {
            const int client = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(client);
                break;
            }
            clients.push_back(client);
        }
    }
    // Accepts what waits, so that a blocked connect goes through.
    void release() {
        for (int fd; (fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            clients.push_back(fd);
    }
    ~FullBacklog() {
        release();
        for (int fd : clients)
            ::close(fd);
        ::close(listener);
    }
};
} // namespace

// A stale socket that never accepts once froze the receiver thread: no events at all, and a real
// receiver plugged in beside it went unseen.
TEST(SLReceiverInputThread, ASocketThatNeverAcceptsFreezesNeitherTheEventsNorOtherReceivers) {
    ReceiverThreadRig rig;
    FullBacklog stuck(rig.directory + "/stale.sock");
    const bool kept = rig.waitFor([&] { return rig.count(E{}) >= 3; }, 3s);
    if (!kept)
        stuck.release(); // so that a frozen thread can end
    EXPECT_TRUE(kept) << "the 500 ms 'nothing inserted' events stopped";

    VirtualPresenter presenter(rig.directory, "presenter");
    ASSERT_TRUE(presenter.plug());
    EXPECT_TRUE(presenter.waitForModeReports(1, 5s));
    EXPECT_TRUE(rig.waitFor([&] { return rig.count(E{1, 0, 0, 0, 0, 0, 0}) >= 1; }));
    rig.stop();
}

// The second receiver is taken up, announced with its mode report, once the first has gone; the
// first's leaving is told first, which releases whatever it held.
TEST(SLReceiverInputThread, ASecondReceiverIsTakenUpWithItsModeReportWhenTheFirstLeaves) {
    ReceiverThreadRig rig;
    rig.state.buttonModeFlag = 1;
    VirtualPresenter first(rig.directory, "first"), second(rig.directory, "second");
    ASSERT_TRUE(first.plug());
    ASSERT_TRUE(first.waitForModeReports(1, 5s));
    ASSERT_TRUE(second.plug());
    first.send(makeReport(Button, 1, PointerDown));
    second.pump(1500ms); // the first is announced three times meanwhile
    EXPECT_FALSE(second.connected());
    EXPECT_EQ(second.modeReportsReceived(), 0);
    first.pump(20ms);
    EXPECT_GE(first.modeReportsReceived(), 3);

    const size_t before = rig.seen().size();
    first.unplug();
    ASSERT_TRUE(second.waitForModeReports(1, 5s));
    EXPECT_EQ(second.lastModeByte(), 0);
    ASSERT_TRUE(rig.waitFor([&] { return rig.count(E{1, 0, 0, 0, 0, 0, 0}) >= 4; }));
    std::vector<E> after = rig.seen();
    after.erase(after.begin(), after.begin() + static_cast<long>(before));
    // The first receiver's leaving; before it at most the first's own repeated announcement,
    // whose 500 ms beat may fall between the count above and the unplug.
    const auto leaving = std::find(after.begin(), after.end(), E{});
    ASSERT_NE(leaving, after.end());
    EXPECT_TRUE(std::all_of(after.begin(), leaving, [](const E& e) { return e == E{1, 0, 0, 0, 0, 0, 0}; }));
    ASSERT_GE(after.end() - leaving, 2);
    EXPECT_EQ(after.back(), (E{1, 0, 0, 0, 0, 0, 0})); // the second announced
    rig.stop();
}
