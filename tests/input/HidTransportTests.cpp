#include "VirtualPresenter.h"
#include "input/SLHidManager.h"
#include "input/SLInputSide.h"
#include "platform/hid/VirtualReceiverBackend.h"

#include <QTemporaryDir>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <thread>

using namespace std::chrono_literals;
using namespace SLVirtualReceiver;

namespace {

// The real run loop over real descriptors: virtual receivers in a private folder.
struct TransportRig {
    QTemporaryDir folder;
    std::string directory = folder.path().toStdString();
    SLReportQueue queue;
    SLInputState state;
    SLHidManager hid{backends(), queue, state};

    std::vector<std::unique_ptr<HidBackend>> backends() {
        std::vector<std::unique_ptr<HidBackend>> list;
        list.push_back(std::make_unique<VirtualReceiverBackend>(directory));
        return list;
    }
    explicit TransportRig(size_t capacity = SLReportQueue::kCapacity) : queue(capacity) {
        queue.initialise();
        EXPECT_TRUE(hid.openReceiverMatching({{0x1209, 0x5A5D}}, 0, 0));
    }
    // Plugs presenters in and lets the manager find them, in order.
    void attach(std::vector<VirtualPresenter*> presenters) {
        for (VirtualPresenter* presenter : presenters) {
            const int before = hid.countReceivers();
            ASSERT_TRUE(presenter->plug());
            for (int i = 0; i < 100 && hid.countReceivers() == before; ++i)
                std::this_thread::sleep_for(5ms);
            ASSERT_TRUE(presenter->waitForConnection(2s));
        }
    }
    VirtualPresenter presenter(const char* name) { return VirtualPresenter(directory, name); }
};

Report hotShort() {
    return makeReport(Button, 1, HotShort);
}

// A listening socket that never accepts, its backlog filled by connections of its own.
class StuckSocket {
  public:
    explicit StuckSocket(const std::string& path) {
        listener_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 0) != 0)
            return;
        for (int i = 0; i < 16; ++i) {
            const int client = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                full_ = errno == EAGAIN;
                ::close(client);
                break;
            }
            fillers_.push_back(client);
        }
    }
    ~StuckSocket() {
        for (int fd : fillers_)
            ::close(fd);
        for (int fd : accepted_)
            ::close(fd);
        ::close(listener_);
    }
    bool full() const { return full_; }
    // Accepts every connection waiting, which frees the backlog for one more.
    void makeRoom() {
        for (int fd; (fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
            accepted_.push_back(fd);
    }
    int listener() const { return listener_; }

  private:
    int listener_ = -1;
    bool full_ = false;
    std::vector<int> fillers_;
    std::vector<int> accepted_;
};

} // namespace

TEST(SLHidManager, EveryInterfaceIsASlotAndRemovalUnlinksIt) {
    TransportRig rig;
    // Two interfaces of one receiver.
    VirtualPresenter first(rig.directory, "receiver@first"), second(rig.directory, "receiver@second");
    EXPECT_EQ(rig.hid.countReceivers(), 0);
    rig.attach({&first, &second});
    EXPECT_EQ(rig.hid.countReceivers(), 2);
    EXPECT_EQ(rig.state.removalFlag, SLInputState::Removal::NoneYet);

    first.unplug();
    for (int i = 0; i < 100 && rig.hid.countReceivers() == 2; ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(rig.hid.countReceivers(), 1);
    EXPECT_EQ(rig.state.removalFlag, SLInputState::Removal::Removed);
    // The remaining interface moved up to slot 0.
    ASSERT_TRUE(second.send(hotShort()));
    uint8_t buffer[24];
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::report(24));
}

TEST(SLHidManager, ReceiveAnswersTimeOutReportMissingSlotAndOtherSource) {
    TransportRig rig;
    VirtualPresenter first(rig.directory, "receiver@first"), second(rig.directory, "receiver@second");
    rig.attach({&first, &second});
    uint8_t buffer[24] = {};

    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, 0, 100), SLRawReceive::timedOut());
    EXPECT_EQ(rig.hid.receiveRawReport(2, buffer, sizeof buffer, 100), SLRawReceive::gone());
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 100), SLRawReceive::timedOut()); // time-out

    ASSERT_TRUE(first.send(makeBatteryReport(1, 57)));
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, 10, 1000), SLRawReceive::report(10)); // min(report, buffer)
    EXPECT_EQ(buffer[5], 57);

    // A report on slot 1 ends a wait on slot 0 without copying; it stays pending on slot 1.
    ASSERT_TRUE(second.send(hotShort()));
    buffer[1] = 0;
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::stoppedByOtherSource());
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(rig.hid.receiveRawReport(1, buffer, sizeof buffer, 0), SLRawReceive::report(24));
    EXPECT_EQ(buffer[1], Button);

    rig.hid.wake();
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::stoppedByOtherSource());
    EXPECT_EQ(rig.queue.size(), 2u); // every report also became a record
}

TEST(SLHidManager, RemovalWhileWaitingEndsTheWaitWithMinusOne) {
    TransportRig rig;
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    std::thread unplugger([&] {
        std::this_thread::sleep_for(50ms);
        presenter.unplug();
    });
    uint8_t buffer[24];
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 5000), SLRawReceive::gone());
    unplugger.join();
    EXPECT_EQ(rig.state.removalFlag, SLInputState::Removal::Removed);
    EXPECT_EQ(rig.hid.countReceivers(), 0);
}

TEST(SLHidManager, ARemovedInterfaceTakesItsWaitingReportsWithIt) {
    TransportRig rig;
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(presenter.send(hotShort()));
    uint8_t buffer[24];
    ASSERT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::report(24));
    ASSERT_GT(rig.hid.pendingRawReports(0), 0u) << "a streaming remote leaves reports waiting";
    presenter.unplug();
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 5000), SLRawReceive::gone());
    EXPECT_EQ(rig.hid.pendingRawReports(0), 0u);
}

TEST(SLHidManager, ShortReportsBecomeRecordsWithZerosBeyondTheirEnd) {
    TransportRig rig;
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    const uint8_t shortReport[5] = {0, Button, 3, HotHold, 0xEE};
    ASSERT_TRUE(presenter.send(shortReport, sizeof shortReport));
    uint8_t buffer[24];
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::report(5));
    auto record = rig.queue.popFront();
    EXPECT_EQ(record->type, Button);
    EXPECT_EQ(record->w[0], 0xEE00 | HotHold);
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(record->w[k], 0) << k;
}

TEST(SLHidManager, AFullLengthReportIsCopiedWholeAndBecomesARecord) {
    TransportRig rig;
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    uint8_t full[SLHidAccess::kReceiveLength];
    for (int i = 0; i < SLHidAccess::kReceiveLength; ++i)
        full[i] = static_cast<uint8_t>(i == 1 ? Button : 0x40 + i);
    ASSERT_TRUE(presenter.send(full, sizeof full));
    uint8_t buffer[SLHidAccess::kReceiveLength] = {};
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000),
              SLRawReceive::report(SLHidAccess::kReceiveLength));
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + sizeof buffer),
              std::vector<uint8_t>(full, full + sizeof full));
    auto record = rig.queue.popFront();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->type, Button);
    EXPECT_EQ(record->w[7], 0x5251); // report bytes 17 and 18, the last the record keeps
}

TEST(SLHidManager, BurstIsDrainedIntoTheQueueWhileRawReportsStayBounded) {
    TransportRig rig;
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(presenter.send(hotShort()));
    uint8_t buffer[24];
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::report(24));
    EXPECT_EQ(rig.queue.size(), 200u);
    EXPECT_EQ(rig.hid.pendingRawReports(0), SLHidManager::kMaxPendingRawReports - 1);
}

TEST(SLHidManager, OutputReportsGoOutWithReportIdZero) {
    TransportRig rig;
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    uint8_t mode[32] = {0x55, 0xAA, 0x55, 0xAA, 0xB7, 0x01, 0x02, 0x11, 1};
    EXPECT_EQ(rig.hid.sendOutputReport(0, mode, sizeof mode), 32);
    EXPECT_TRUE(presenter.waitForModeReports(1, 1s));
    EXPECT_EQ(presenter.lastModeByte(), 1);
    EXPECT_EQ(presenter.lastOutputReport(), std::vector<uint8_t>(mode, mode + 32));

    // A buffer starting with 0 sends one byte less, still from its first byte.
    uint8_t leadingZero[33] = {0, 0x55, 0xAA, 0x55, 0xAA, 0xB7, 0x01, 0x02, 0x11, 0};
    EXPECT_EQ(rig.hid.sendOutputReport(0, leadingZero, sizeof leadingZero), 32);
    presenter.pumpUntil(1s, [&] {
        return presenter.lastOutputReport().size() == 32 && presenter.lastOutputReport()[0] == 0;
    });
    EXPECT_EQ(presenter.lastOutputReport(), std::vector<uint8_t>(leadingZero, leadingZero + 32));
    EXPECT_EQ(presenter.modeReportsReceived(), 1);

    EXPECT_EQ(rig.hid.sendOutputReport(5, mode, sizeof mode), -1);
}

TEST(SLHidManager, ReportsArrivingDuringAPauseReachTheQueueAtOnce) {
    TransportRig rig;
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    ASSERT_EQ(rig.queue.size(), 0u);
    std::thread sender([&] {
        std::this_thread::sleep_for(20ms);
        presenter.send(hotShort());
    });
    size_t queuedDuringPause = 0;
    std::thread watcher([&] {
        for (int i = 0; i < 150 && queuedDuringPause == 0; ++i) {
            std::this_thread::sleep_for(1ms);
            queuedDuringPause = rig.queue.size();
        }
    });
    rig.hid.pauseFor(300ms);
    sender.join();
    watcher.join();
    // Taken in while the receiver thread's pacing pause went on, not when it next received.
    EXPECT_EQ(queuedDuringPause, 1u);
    EXPECT_EQ(rig.hid.pendingRawReports(0), 1u);
}

TEST(SLHidManager, APauseTellsWhetherTheInterfaceReceivedFromWentAway) {
    TransportRig rig;
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    EXPECT_TRUE(rig.hid.pauseFor(20ms));
    std::thread unplugger([&] {
        std::this_thread::sleep_for(20ms);
        presenter.unplug();
    });
    EXPECT_FALSE(rig.hid.pauseFor(300ms));
    unplugger.join();
    EXPECT_EQ(rig.state.removalFlag, SLInputState::Removal::Removed);
}

// A motion thread that falls behind costs samples, and the log hears of it: once as it starts, and
// the rest when the receiver goes.
TEST(SLHidManager, DroppedMotionSamplesAreLoggedOnceAndSummedUpWhenTheReceiverGoes) {
    TransportRig rig(4);
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    testing::internal::CaptureStdout();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(presenter.send(makeWordReport(Motion, 1, {})));
    uint8_t buffer[24];
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::report(24)) << i;
    presenter.unplug();
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::gone());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rig.queue.droppedMotionSamples(), 6u);
    EXPECT_NE(
        log.find("[Alert 1] Motion samples dropped: the motion thread falls behind the receiver (1 in all)\n"
                 "[Alert 1] Motion samples dropped: 5 more before the receiver went (6 in all)\n"),
        std::string::npos)
        << log;
}

// The records reach the queue; the raw reports go with the interface, which is gone.
TEST(SLHidManager, ReportsSentJustBeforeUnplugStillBecomeRecords) {
    TransportRig rig;
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    ASSERT_TRUE(presenter.send(makeReport(ReceiverStatus, 1, Paired)));
    ASSERT_TRUE(presenter.send(hotShort()));
    presenter.unplug();
    uint8_t buffer[24];
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::gone());
    EXPECT_EQ(rig.queue.size(), 2u);
    EXPECT_EQ(rig.hid.countReceivers(), 0);
}

// Two receivers would be fused into one remote: the second waits, unopened, until every interface
// of the first has gone, and the thread counts no receiver once before it meets the second.
TEST(SLHidManager, OneReceiverAtATimeTheNextIsTakenUpWhenTheFirstHasGone) {
    TransportRig rig;
    VirtualPresenter a1(rig.directory, "first@1"), a2(rig.directory, "first@2");
    VirtualPresenter b1(rig.directory, "second@1"), b2(rig.directory, "second@2");
    rig.attach({&a1, &a2});
    testing::internal::CaptureStdout();
    ASSERT_TRUE(b1.plug());
    ASSERT_TRUE(b2.plug());
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(rig.hid.countReceivers(), 2);
        std::this_thread::sleep_for(5ms);
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(b1.waitForConnection(50ms) || b2.waitForConnection(50ms));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log; // one Alert for the receiver
    EXPECT_NE(log.find("[Alert] Another receiver is plugged in"), std::string::npos) << log;

    a1.unplug();
    a2.unplug();
    int count = -1;
    for (int i = 0; i < 100 && count != 0; ++i) {
        std::this_thread::sleep_for(5ms);
        count = rig.hid.countReceivers();
    }
    EXPECT_EQ(count, 0) << "the first receiver's leaving is counted before the second is met";
    EXPECT_EQ(rig.hid.countReceivers(), 2);
    ASSERT_TRUE(b1.waitForConnection(1s));
    ASSERT_TRUE(b2.waitForConnection(1s));
    uint8_t mode[32] = {0x55, 0xAA, 0x55, 0xAA, 0xB7, 0x01, 0x02, 0x11, 1};
    EXPECT_EQ(rig.hid.sendOutputReport(0, mode, sizeof mode), 32);
    EXPECT_EQ(rig.hid.sendOutputReport(1, mode, sizeof mode), 32);
    EXPECT_TRUE(b1.waitForModeReports(1, 1s));
    EXPECT_TRUE(b2.waitForModeReports(1, 1s));
}

// A socket whose backlog is full never answers a connect: it must not hold up the thread, and
// is tried again later.
TEST(SLHidManager, ASocketThatNeverAcceptsIsSkippedAndTriedAgainLater) {
    TransportRig rig;
    StuckSocket stuck(rig.directory + "/stuck.sock");
    ASSERT_TRUE(stuck.full());
    // Counted on a helper thread, so that a count stuck in connect fails the test instead of
    // hanging it.
    std::future<int> counted = std::async(std::launch::async, [&] { return rig.hid.countReceivers(); });
    const bool returned = counted.wait_for(5s) == std::future_status::ready;
    if (!returned)
        stuck.makeRoom(); // lets the blocked connect through
    EXPECT_TRUE(returned) << "counting receivers blocked on the socket";
    EXPECT_EQ(counted.get(), returned ? 0 : 1);
    EXPECT_EQ(rig.hid.countReceivers(), returned ? 0 : 1);

    stuck.makeRoom();
    int count = 0;
    for (int i = 0; i < 300 && count == 0; ++i) {
        std::this_thread::sleep_for(10ms);
        count = rig.hid.countReceivers();
    }
    EXPECT_EQ(count, 1);
}

// Whoever can put a socket into the receiver folder can move this user's cursor.
TEST(VirtualReceiverFolder, OnlyAFolderOfOurOwnIsWatched) {
    QTemporaryDir top;
    const std::string base = top.path().toStdString();
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t parentMode;
        bool accepted;
    };
    const Case cases[] = {
        {"private", 0700, 0700, true},
        {"readable by others", 0755, 0755, true},
        {"writable by the group", 0770, 0700, false},
        {"writable by everyone", 0777, 0700, false},
        {"parent writable by everyone", 0700, 0777, false},
        {"parent sticky and shared, as tmp is", 0700, 01777, true},
    };
    for (const Case& c : cases) {
        const std::string parent = base + "/" + c.name;
        const std::string folder = parent + "/receivers";
        ASSERT_EQ(::mkdir(parent.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ::chmod(folder.c_str(), c.folderMode);
        ::chmod(parent.c_str(), c.parentMode);
        errno = 0;
        EXPECT_EQ(SLVirtualReceiver::ensureDirectory(folder), c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(errno, EPERM) << c.name;
        }
    }
    const std::string created = base + "/new/deeper/receivers";
    EXPECT_TRUE(SLVirtualReceiver::ensureDirectory(created));
}

// A virtual receiver moves the cursor and types presenter keys: its folder is watched only when
// asked for, on the command line or by naming the folder.
TEST(SLInputSide, VirtualReceiversOnlyWhenAsked) {
    const QByteArray previous = qgetenv(SLVirtualReceiver::kDirectoryVariable);
    const bool hadPrevious = qEnvironmentVariableIsSet(SLVirtualReceiver::kDirectoryVariable);
    const struct {
        bool asked;
        const char* folder; // STAGELUME_RECEIVER_DIR, nullptr for unset
        std::vector<std::string> backends;
    } cases[] = {
        {false, nullptr, {"hidraw"}},
        {false, "", {"hidraw"}},
        {true, nullptr, {"hidraw", "virtual"}},
        {false, "/tmp/receivers-of-a-test", {"hidraw", "virtual"}},
    };
    for (const auto& c : cases) {
        if (c.folder != nullptr)
            qputenv(SLVirtualReceiver::kDirectoryVariable, c.folder);
        else
            qunsetenv(SLVirtualReceiver::kDirectoryVariable);
        std::vector<std::string> names;
        for (const auto& backend : SLInputSide::backends(c.asked))
            names.push_back(backend->name());
        EXPECT_EQ(names, c.backends) << c.asked << " " << (c.folder ? c.folder : "(unset)");
    }
    if (hadPrevious)
        qputenv(SLVirtualReceiver::kDirectoryVariable, previous);
    else
        qunsetenv(SLVirtualReceiver::kDirectoryVariable);
}
