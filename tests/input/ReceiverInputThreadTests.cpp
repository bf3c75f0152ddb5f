#include "FakeHidAccess.h"
#include "input/SLReceiverInputThread.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

const SLZodivozuzEvent kNothingInserted{};

// The receiver input thread on a fake receiver in virtual time, run to a chosen end.
struct ReceiverRig {
    struct Seen {
        Us at;
        SLZodivozuzEvent event;
    };

    SLInputState state;
    VirtualThreadClock clock;
    FakeHidAccess hid{clock, state};
    std::vector<Seen> events;
    SLReceiverInputThread thread{hid,
                                 clock,
                                 state,
                                 [this](const SLZodivozuzEvent& e) {
                                     events.push_back({clock.now, e});
                                 },
                                 {{0x1209, 0x5A5D}, {0x2A5D, 0x0001}}};

    void runUntil(Us end) {
        clock.end = end;
        clock.atEnd = [this] { thread.requestStop(); };
        thread.run();
    }

    // Start times of the mode report broadcasts (a run of sends to slots 0..255).
    std::vector<Us> broadcasts(uint8_t* lastModeByte = nullptr) const {
        std::vector<Us> starts;
        for (size_t i = 0; i < hid.sent.size(); ++i) {
            if (hid.sent[i].slot != 0)
                continue;
            starts.push_back(hid.sent[i].at);
            const bool complete = i + 255 < hid.sent.size() && hid.sent[i + 255].slot == 255;
            EXPECT_TRUE(complete) << "broadcast at " << hid.sent[i].at.count() << " us is not 256 sends";
            if (lastModeByte != nullptr)
                *lastModeByte = hid.sent[i].modeByte;
        }
        return starts;
    }

    std::vector<Seen> eventsBetween(Us from, Us to) const {
        std::vector<Seen> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                     [&](const Seen& s) { return s.at >= from && s.at < to; });
        return found;
    }
};

Us ms(long long value) {
    return std::chrono::milliseconds(value);
}

} // namespace

TEST(SLReceiverInputThread, WithoutReceiverSaysNothingIsInsertedEvery500ms) {
    ReceiverRig rig;
    rig.runUntil(ms(2100));
    ASSERT_EQ(rig.events.size(), 5u);
    for (size_t i = 0; i < rig.events.size(); ++i) {
        EXPECT_EQ(rig.events[i].at, ms(500 * static_cast<long long>(i)));
        EXPECT_EQ(rig.events[i].event, kNothingInserted);
    }
    EXPECT_TRUE(rig.hid.sent.empty());
}

TEST(SLReceiverInputThread, PluggedReceiverIsAnnouncedThreeTimesWithTheModeReportThenSettles) {
    ReceiverRig rig;
    rig.state.buttonModeFlag = 1;
    rig.state.infoValue = 57;
    rig.hid.plugAt(ms(0));
    rig.runUntil(ms(6000));

    uint8_t modeByte = 0xFF;
    const std::vector<Us> broadcasts = rig.broadcasts(&modeByte);
    ASSERT_EQ(broadcasts.size(), 3u);
    EXPECT_EQ(modeByte, 0); // button-mode flag on
    // The announcements: (1, 0, 0, 0, 0, 0, info), each right after its broadcast.
    const SLZodivozuzEvent announced{1, 0, 0, 0, 0, 0, 57};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.events[i].event, announced);
        EXPECT_GE(rig.events[i].at - broadcasts[i], 25600us);
        if (i > 0) {
            EXPECT_GE(rig.events[i].at - rig.events[i - 1].at, ms(600));
            EXPECT_LE(rig.events[i].at - rig.events[i - 1].at, ms(650));
        }
    }
    EXPECT_EQ(rig.state.dongleInserted, 1);
    // Settled: from now on only the button refresh, about every 1.5 s of silence.
    const auto settled = rig.eventsBetween(rig.events[2].at + 1us, ms(6000));
    ASSERT_GE(settled.size(), 2u);
    EXPECT_EQ(settled[0].event, announced);
    EXPECT_NEAR(static_cast<double>((settled[1].at - settled[0].at).count()), 1.5e6, 1e4);
}

TEST(SLReceiverInputThread, ChoosingCursorControlWhileIdleSendsModeByteOneWithin500ms) {
    ReceiverRig rig;
    rig.state.buttonModeFlag = 1;
    rig.hid.plugAt(ms(0));
    rig.hid.doAt(ms(3000), [&] { rig.state.buttonModeFlag = 0; }); // button setting 2
    rig.runUntil(ms(4000));

    uint8_t modeByte = 0xFF;
    const std::vector<Us> broadcasts = rig.broadcasts(&modeByte);
    ASSERT_EQ(broadcasts.size(), 4u);
    EXPECT_EQ(modeByte, 1);
    EXPECT_GE(broadcasts[3], ms(3000));
    EXPECT_LE(broadcasts[3], ms(3000) + ms(550));
}

TEST(SLReceiverInputThread, ReportsUnder100msApartHoldBackModeReportAndRefresh) {
    ReceiverRig rig;
    rig.state.buttonModeFlag = 1;
    rig.hid.plugAt(ms(0));
    for (long long t = 2000; t < 6000; t += 50)
        rig.hid.reportAt(ms(t));
    rig.hid.doAt(ms(2500), [&] { rig.state.buttonModeFlag = 0; });
    rig.runUntil(ms(7000));

    const std::vector<Us> broadcasts = rig.broadcasts();
    ASSERT_EQ(broadcasts.size(), 4u);
    EXPECT_LT(broadcasts[2], ms(2000));
    EXPECT_GE(broadcasts[3], ms(5950)); // after the last report, once silence has lasted
    EXPECT_LE(broadcasts[3], ms(5950) + ms(550));
    EXPECT_TRUE(rig.eventsBetween(ms(2000), ms(6000)).empty());
    EXPECT_EQ(rig.state.pairState, 1); // from the first report on
    const auto later = rig.eventsBetween(ms(6000), ms(7000));
    for (const auto& seen : later)
        EXPECT_EQ(seen.event.pairState, 1);
}

TEST(SLReceiverInputThread, RemovalReturnsToWaitingAndTheNextEventIsAllZeros) {
    ReceiverRig rig;
    rig.hid.plugAt(ms(0));
    rig.hid.reportAt(ms(1500));
    rig.hid.unplugAt(ms(2000));
    rig.runUntil(ms(3100));

    const auto after = rig.eventsBetween(ms(2000), ms(3100));
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].at, ms(2000));
    for (const auto& seen : after)
        EXPECT_EQ(seen.event, kNothingInserted);
    EXPECT_EQ(rig.state.removalFlag,
              SLInputState::Removal::Removed); // cleared when a receiver is listened to again
    EXPECT_EQ(rig.state.dongleInserted, 0);
    EXPECT_EQ(rig.state.pairState, 0);
}

TEST(SLReceiverInputThread, ReadErrorReannouncesAndStartsTheAnnouncementsOver) {
    ReceiverRig rig;
    rig.hid.plugAt(ms(0));
    rig.hid.readErrorAt(ms(3000)); // configured by then
    rig.runUntil(ms(6000));
    // The error sends the thread back to Waiting with the receiver present: it is announced again,
    // and, since the earlier announcements were used up, three more times before settling.
    const std::vector<Us> broadcasts = rig.broadcasts();
    ASSERT_EQ(broadcasts.size(), 6u);
    EXPECT_EQ(broadcasts[3], ms(3000));
}

TEST(SLReceiverInputThread, WatchesForEveryConfiguredReceiverId) {
    ReceiverRig rig;
    rig.runUntil(ms(100));
    EXPECT_EQ(rig.hid.matchedIds, (std::vector<UsbId>{{0x1209, 0x5A5D}, {0x2A5D, 0x0001}}));
}

TEST(SLReceiverInputThread, GivesUpAfterThreeFailedAttemptsToWatch) {
    struct Case {
        int failingOpens;
        bool runs;
    };
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        ReceiverRig rig;
        rig.hid.failingOpens = c.failingOpens;
        rig.runUntil(ms(100));
        EXPECT_EQ(!rig.events.empty(), c.runs) << c.failingOpens;
    }
}

// Wherever the unplug is seen, the replugged receiver is announced three times with the mode
// report: during receive, and during the pause after a report (where it once kept the thread
// configured, so the replug got one broadcast).
TEST(SLReceiverInputThread, AnUnplugSeenDuringThePauseAfterAReportEndsLikeOneSeenInReceive) {
    struct Case {
        const char* name;
        Us unplugAfterReport;
    };
    for (const Case c : {Case{"in receive", ms(50)}, Case{"in the pause", 2000us}}) {
        ReceiverRig rig;
        rig.hid.plugAt(ms(0));
        rig.hid.reportAt(ms(3000)); // configured by then
        rig.hid.unplugAt(ms(3000) + c.unplugAfterReport);
        rig.hid.plugAt(ms(4000));
        rig.runUntil(ms(7000));
        const std::vector<Us> broadcasts = rig.broadcasts();
        ASSERT_EQ(broadcasts.size(), 6u) << c.name;
        EXPECT_GE(broadcasts[3], ms(4000)) << c.name;
        EXPECT_TRUE(rig.eventsBetween(ms(3000), ms(4000)).front().event == kNothingInserted) << c.name;
    }
}

// A receiver shows several HID interfaces: they are one remote, announced once per round, and a
// report on any of them shows the receiver talks.
TEST(SLReceiverInputThread, AReceiverWithSeveralInterfacesIsAnnouncedAsOne) {
    ReceiverRig rig;
    rig.hid.plugAt(ms(0), 3);
    rig.hid.reportAt(ms(2500), 2);
    rig.runUntil(ms(3000));

    ASSERT_EQ(rig.broadcasts().size(), 3u);
    const auto reached = std::count_if(rig.hid.sent.begin(), rig.hid.sent.begin() + 256,
                                       [](const FakeHidAccess::Sent& sent) { return sent.slot < 3; });
    EXPECT_EQ(reached, 3); // the broadcast covers every interface
    const SLZodivozuzEvent announced{1, 0, 0, 0, 0, 0, 0};
    const auto first = rig.eventsBetween(ms(0), ms(2000));
    ASSERT_EQ(first.size(), 3u);
    for (const auto& seen : first)
        EXPECT_EQ(seen.event, announced);
    EXPECT_EQ(rig.state.pairState, 1); // from the report on the third interface
}

// One interface of several going away sends the thread back to Waiting: the receiver, still
// present, is announced once more and stays configured; the last one going says nothing is in.
TEST(SLReceiverInputThread, OneInterfaceOfSeveralGoingAwayReannouncesTheReceiverOnce) {
    ReceiverRig rig;
    rig.hid.plugAt(ms(0), 2);
    rig.hid.unplugInterfaceAt(ms(3000));
    rig.hid.unplugInterfaceAt(ms(5000));
    rig.runUntil(ms(5600));

    const std::vector<Us> broadcasts = rig.broadcasts();
    ASSERT_EQ(broadcasts.size(), 4u);
    EXPECT_GE(broadcasts[3], ms(3000));
    EXPECT_LE(broadcasts[3], ms(3010)); // the wait it ended counts as news, with its short pause
    const auto between = rig.eventsBetween(ms(3000), ms(5000));
    ASSERT_FALSE(between.empty());
    EXPECT_EQ(between.front().event, (SLZodivozuzEvent{1, 0, 0, 0, 0, 0, 0}));
    for (const auto& seen : between)
        EXPECT_EQ(seen.event.dongleInsert, 1);
    const auto after = rig.eventsBetween(ms(5000), ms(5600));
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().event, kNothingInserted);
}
