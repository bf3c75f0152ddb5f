#include "FakeReachability.h"
#include "LoopbackServer.h"
#include "VirtualScheduler.h"
#include "platform/core/SLNotificationNames.h"
#include "ui/SLAppDelegate.h"
#include "update/SLNetworkAPI.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kVersionPath = "/software/version/stagelm/stglmverLinux.txt";
constexpr std::chrono::milliseconds kDays24 = SLAppDelegate::kRetryCheckInterval;

// The delegate before start-up, with a test reachability, a loopback update server and a virtual
// clock.
class AutoCheckTest : public ::testing::Test {
  protected:
    AutoCheckTest() {
        auto fake = std::make_unique<FakeReachability>(reachable);
        reachability = fake.get();
        SLNetworkAPI::sharedInstance().setReachability(std::move(fake));
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        qputenv(SLNetworkAPI::kUpdateServerVariable, server.baseAddress().toUtf8());
        serve("0.0.1;http://127.0.0.1/old.deb");
    }
    ~AutoCheckTest() override {
        qunsetenv(SLNetworkAPI::kUpdateServerVariable);
        SLNetworkAPI::sharedInstance().setReachability(nullptr);
    }
    void serve(const QByteArray& versionFile) { server.route(kVersionPath, {.body = versionFile}); }
    // Waits for the check in flight (if any) to complete.
    void settle(qsizetype expectedRequests) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == expectedRequests; }, 5000));
        QTest::qWait(100);
    }

    bool reachable = true;
    FakeReachability* reachability = nullptr;
    VirtualScheduler clock;
    SLScopedMainScheduler useClock{clock};
    LoopbackServer server;
    SLAppDelegate delegate{SLCommandLine{}, [] {}};
};

} // namespace

TEST_F(AutoCheckTest, TheFirstReachabilityReportChecksOnceAndTheTimerChecksAgainAfter24Days) {
    delegate.startMonitoringReachability();
    EXPECT_EQ(reachability->starts, 1);
    EXPECT_TRUE(server.requests().isEmpty());
    FakeReachability::report();
    settle(1);
    FakeReachability::report();
    settle(1);
    EXPECT_EQ(delegate.onlineVersion(), "0.0.1");
    EXPECT_FALSE(delegate.upgradeAvailable());
    EXPECT_EQ(delegate.lastCheckVerDate(), 0ms);
    EXPECT_NE(delegate.retryCheckTimer(), 0u);
    clock.advance(kDays24 - 1s);
    settle(1);
    clock.advance(1s);
    settle(2);
    EXPECT_EQ(delegate.lastCheckVerDate(), kDays24);
}

TEST_F(AutoCheckTest, UnreachableChecksNothingButStillRetriesAfter24Days) {
    reachable = false;
    serve("999.0.0;http://127.0.0.1/new.deb");
    delegate.startMonitoringReachability();
    FakeReachability::report();
    EXPECT_EQ(delegate.onlineVersion(), std::nullopt);
    EXPECT_TRUE(delegate.lastCheckVerDate().has_value());
    EXPECT_EQ(clock.pendingCount(), 1u);
    reachable = true;
    clock.advance(kDays24);
    settle(1);
    EXPECT_TRUE(delegate.upgradeAvailable());
    EXPECT_EQ(delegate.retryCheckTimer(), 0u);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(AutoCheckTest, ACheckByHandLeavesTheTimerWhichThenFindsTheUpdateAndStops) {
    delegate.startMonitoringReachability();
    FakeReachability::report();
    settle(1);
    const Scheduler::TimerId timer = delegate.retryCheckTimer();
    ASSERT_NE(timer, 0u);
    // What the help page stores after a check by hand that found a newer version.
    delegate.setOnlineVersion("999.0.0");
    delegate.setDownloadPath("http://127.0.0.1/new.deb");
    EXPECT_EQ(delegate.retryCheckTimer(), timer);
    clock.advance(kDays24);
    QTest::qWait(100);
    EXPECT_EQ(server.requests().size(), 1) << "no fetch once an update is known";
    EXPECT_EQ(delegate.retryCheckTimer(), 0u);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(AutoCheckTest, OpenSendsToTheHelpPageOnceIn24DaysWhileAnUpdateIsKnown) {
    std::vector<long long> tabs;
    SLObservation observe(SLNotificationCenter::defaultCenter(), kSLNotificationNameChangeTab,
                          [&](const SLNotification& n) {
                              tabs.push_back(n.integerForKey(kSLNotificationUserInfoChangeTabIndex));
                          });
    delegate.openAction();
    EXPECT_TRUE(tabs.empty()) << "no update known";
    delegate.setOnlineVersion("999.0.0");
    clock.advance(5s);
    delegate.openAction();
    EXPECT_EQ(tabs, std::vector<long long>{3});
    EXPECT_EQ(delegate.lastAskedDate(), 5s);
    clock.advance(SLAppDelegate::kAskAgainAfter);
    delegate.openAction();
    EXPECT_EQ(tabs.size(), 1u) << "exactly 2,073,600 s later";
    clock.advance(1s);
    delegate.openAction();
    EXPECT_EQ(tabs.size(), 2u) << "one second more";
}
