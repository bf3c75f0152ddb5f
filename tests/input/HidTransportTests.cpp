#include "VirtualPresenter.h"
#include "input/SLHidManager.h"
#include "platform/hid/VirtualReceiverBackend.h"

#include <QTemporaryDir>
#include <sys/stat.h>

#include <cerrno>
#include <gtest/gtest.h>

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
    TransportRig() {
        queue.initialise();
        EXPECT_TRUE(hid.openReceiverMatching(0x1209, 0x5A5D, 0, 0));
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

} // namespace

TEST(SLHidManager, EveryInterfaceIsASlotAndRemovalUnlinksIt) {
    TransportRig rig;
    VirtualPresenter first(rig.directory, "first"), second(rig.directory, "second");
    EXPECT_EQ(rig.hid.countReceivers(), 0);
    rig.attach({&first, &second});
    EXPECT_EQ(rig.hid.countReceivers(), 2);
    EXPECT_EQ(rig.state.removalFlag, -1);

    first.unplug();
    for (int i = 0; i < 100 && rig.hid.countReceivers() == 2; ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(rig.hid.countReceivers(), 1);
    EXPECT_EQ(rig.state.removalFlag, 1);
    // The remaining interface moved up to slot 0.
    ASSERT_TRUE(second.send(hotShort()));
    uint8_t buffer[24];
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), 24);
}

TEST(SLHidManager, ReceiveAnswersTimeOutReportMissingSlotAndOtherSource) {
    TransportRig rig;
    VirtualPresenter first(rig.directory, "first"), second(rig.directory, "second");
    rig.attach({&first, &second});
    uint8_t buffer[24] = {};

    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, 0, 100), 0);
    EXPECT_EQ(rig.hid.receiveRawReport(2, buffer, sizeof buffer, 100), -1);
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 100), 0); // time-out

    ASSERT_TRUE(first.send(makeBatteryReport(1, 57)));
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, 10, 1000), 10); // min(report, buffer)
    EXPECT_EQ(buffer[5], 57);

    // A report on slot 1 ends a wait on slot 0 without copying; it stays pending on slot 1.
    ASSERT_TRUE(second.send(hotShort()));
    buffer[1] = 0;
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLHidAccess::kStoppedByOtherSource);
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(rig.hid.receiveRawReport(1, buffer, sizeof buffer, 0), 24);
    EXPECT_EQ(buffer[1], Button);

    rig.hid.wake();
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLHidAccess::kStoppedByOtherSource);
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
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 5000), -1);
    unplugger.join();
    EXPECT_EQ(rig.state.removalFlag, 1);
    EXPECT_EQ(rig.hid.countReceivers(), 0);
}

TEST(SLHidManager, ShortReportsBecomeRecordsWithZerosBeyondTheirEnd) {
    TransportRig rig;
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    const uint8_t shortReport[5] = {0, Button, 3, HotHold, 0xEE};
    ASSERT_TRUE(presenter.send(shortReport, sizeof shortReport));
    uint8_t buffer[24];
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), 5);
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
    // The same number as a wait ended by another source, but with the report's bytes copied.
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), SLHidAccess::kReceiveLength);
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
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), 24);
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

TEST(SLHidManager, ReportsSentJustBeforeUnplugStillBecomeRecords) {
    TransportRig rig;
    VirtualPresenter presenter(rig.directory, "only");
    rig.attach({&presenter});
    ASSERT_TRUE(presenter.send(makeReport(ReceiverStatus, 1, Paired)));
    ASSERT_TRUE(presenter.send(hotShort()));
    presenter.unplug();
    uint8_t buffer[24];
    EXPECT_EQ(rig.hid.receiveRawReport(0, buffer, sizeof buffer, 1000), 24);
    EXPECT_EQ(rig.queue.size(), 2u);
    EXPECT_EQ(rig.hid.countReceivers(), 0);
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
