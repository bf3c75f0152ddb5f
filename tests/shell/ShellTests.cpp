#include "AlertTestSupport.h"
#include "ui/SLAppDelegate.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

// The delegate as the app makes it, before start-up (no input threads), in German: the test runs
// with LANGUAGE=de.
class ShellTest : public ::testing::Test {
  protected:
    ShellTest() { delegate.awakeFromNib(); }
    SLAppDelegate delegate{SLCommandLine{}};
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
