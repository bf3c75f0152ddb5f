#include "AlertTestSupport.h"
#include "VirtualScheduler.h"
#include "platform/core/SLNotificationNames.h"
#include "ui/SLAppDelegate.h"
#include "ui/settings/SLTutorialWindowController.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

// The delegate as the app makes it, before start-up (no input threads), in German: the test runs
// with LANGUAGE=de.
class ShellTest : public ::testing::Test {
  protected:
    ShellTest() { delegate.awakeFromNib(); }
    SLAppDelegate delegate{SLCommandLine{}, [] {}};
};

} // namespace

TEST_F(ShellTest, TheMenuHoldsOpenASeparatorAndQuitInTheUsersLanguage) {
    const QList<QAction*> entries = delegate.statusMenu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), "Varia Zodivozuz Einstellungen");
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_EQ(entries[2]->text(), "Beenden");
    EXPECT_EQ(entries[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(delegate.statusItem()->contextMenu(), delegate.statusMenu());
}

TEST_F(ShellTest, QuitAsksFirstAndNoLeavesEverythingAsItWas) {
    whenShown([](SLAlertViewController* alert) { QTest::keyClick(alert, Qt::Key_Escape); });
    delegate.quitAction();
    EXPECT_FALSE(delegate.isTerminating());
    EXPECT_EQ(delegate.statusMenu()->actions().size(), 3);
    EXPECT_TRUE(delegate.statusItem()->isVisible());

    whenShown([](SLAlertViewController* alert) { QTest::keyClick(alert, Qt::Key_Return); });
    delegate.quitAction();
    EXPECT_TRUE(delegate.isTerminating()) << "Yes ends the app";
}

TEST_F(ShellTest, TheUpdateOfferIsShownAgainOnlyStrictlyMoreThanTwentyFourDaysLater) {
    VirtualScheduler clock;
    SLScopedMainScheduler scoped(clock);
    std::vector<long long> tabs;
    SLObservation observation(SLNotificationCenter::defaultCenter(), kSLNotificationNameChangeTab,
                              [&](const SLNotification& n) {
                                  tabs.push_back(n.integerForKey(kSLNotificationUserInfoChangeTabIndex, -1));
                              });
    delegate.openAction();
    EXPECT_TRUE(tabs.empty()) << "no update known: only the window";

    delegate.setOnlineVersion(QStringLiteral("999.0.0")); // newer than any version of ours
    delegate.openAction();
    EXPECT_EQ(tabs, std::vector<long long>{3}) << "the first open goes to the help page";
    const auto asked = delegate.lastAskedDate();
    clock.advance(SLAppDelegate::kAskAgainAfter);
    delegate.openAction();
    EXPECT_EQ(tabs.size(), 1u) << "exactly 2,073,600 s later: not yet";
    EXPECT_EQ(delegate.lastAskedDate(), asked);
    clock.advance(std::chrono::seconds(1));
    delegate.openAction();
    EXPECT_EQ(tabs.size(), 2u) << "one second more: the help page again";
}

TEST_F(ShellTest, TheTutorialAskedTwiceIsOneWindowAndANewOneAfterItClosed) {
    const SLNotification request{kSLUINotificationNamePopTutorial, {}};
    delegate.popTutorialNotificationAction(request);
    SLTutorialWindowController* first = delegate.tutorialWindowController();
    ASSERT_NE(first, nullptr);
    delegate.popTutorialNotificationAction(request);
    EXPECT_EQ(delegate.tutorialWindowController(), first);

    delegate.windowWillCloseNotificationAction(SLNotification{
        kSLWindowWillCloseNotification, {{"window", SLTutorialWindowController::kWindowClassName}}});
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.tutorialWindowController(), nullptr);
    delegate.popTutorialNotificationAction(request);
    EXPECT_NE(delegate.tutorialWindowController(), nullptr);
}
