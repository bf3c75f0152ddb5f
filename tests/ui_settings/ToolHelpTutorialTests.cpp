#include "SettingsTestSupport.h"

#include "localization/SLLocalizedStringManager.h"
#include "ui/controls/SLHyperlinkButton.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLHelpViewController.h"
#include "ui/settings/SLToolManagerViewController.h"
#include "ui/settings/SLTutorialScrollView.h"
#include "ui/settings/SLTutorialView.h"
#include "ui/settings/SLTutorialViewController.h"
#include "ui/settings/SLTutorialWindowController.h"
#include "ui/settings/SLWindowButton.h"
#include "ui/settings/SLWindowButtonContainer.h"
#include "ui/settings/SLWindowTitleView.h"
#include "ui/settings/SLZodivozuzIcon.h"
#include "ui/settings/SLZodivozuzList.h"

#include <QFontInfo>
#include <QLabel>
#include <QScrollBar>

#include "SLVersion.h"

namespace {

QString text(const char* key) {
    return SLLocalizedStringManager::sharedInstance().localizedStringAtKey(key);
}

using ToolPageTest = SettingsFixture;

TEST_F(ToolPageTest, BatteryPictureFollowsTheLevelInFiveSteps) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "ba0"},   {12, "ba0"},  {13, "ba25"}, {37, "ba25"},  {38, "ba50"},
        {62, "ba50"}, {63, "ba75"}, {87, "ba75"}, {88, "ba100"}, {100, "ba100"}};
    for (const auto& [level, image] : cases)
        EXPECT_EQ(SLToolManagerViewController::batteryImageName(level), image) << level;
}

TEST_F(ToolPageTest, FollowsPairingBatteryAndFirmwareWhileShown) {
    PresenterRoad road;
    SLHIDEventHandler& handler = road.handler;
    handler.receiveBattery(0); // nothing known yet
    SLToolManagerViewController page;
    page.resize(648, 420);
    page.show();
    EXPECT_FALSE(page.messageContainer()->isHidden());
    EXPECT_EQ(page.zodivozuzList()->firstIconOpacity(), 0.0);

    handler.receivePairStateChanged(1);
    EXPECT_EQ(page.zodivozuzList()->firstIconOpacity(), 1.0);
    EXPECT_FALSE(page.messageContainer()->isHidden()) << "paired, but no battery level yet";
    EXPECT_EQ(page.containerMessageLabel()->text(), text("SL044"));

    handler.receiveFirmwareVersion("01.02.03");
    handler.receiveBattery(100);
    EXPECT_TRUE(page.messageContainer()->isHidden());
    EXPECT_EQ(page.batteryTextField()->text(), text("SL021") + ": 100%");
    EXPECT_EQ(page.fwVersionTextField()->text(), text("SL020") + ": 01.02.03");
    EXPECT_EQ(page.batteryImageShown(), "ba100");
    handler.receiveBattery(40);
    EXPECT_EQ(page.batteryImageShown(), "ba50");

    handler.receivePairStateChanged(0);
    EXPECT_EQ(page.zodivozuzList()->firstIconOpacity(), 0.0);
    EXPECT_FALSE(page.messageContainer()->isHidden());
    EXPECT_EQ(page.fwVersionTextField()->text(), text("SL020") + ": 01.02.03") << "the lines keep their text";
}

TEST_F(ToolPageTest, OnlyTheFirstOfFivePresenterPicturesIsEverVisible) {
    SLToolManagerViewController page;
    page.show();
    const auto& icons = page.zodivozuzList()->icons();
    ASSERT_EQ(icons.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(icons[i]->isHidden(), i != 0);
}

using HelpPageTest = SettingsFixture;

TEST_F(HelpPageTest, NamesTheProductAndOpensTheWebPageInTheBrowser) {
    QStringList opened;
    SLHelpViewController::setUrlOpener([&](const QString& address) {
        opened << address;
        return true;
    });
    SLHelpViewController page;
    page.resize(648, 420);
    page.show();
    EXPECT_EQ(page.pruductNameTextField()->text(),
              QStringLiteral("Stagelume for Varia Zodivozuz " STAGELUME_VERSION));
    EXPECT_EQ(page.hyperlinkButton()->localizedText(), SLHelpViewController::kProductWebPageAddress);
    click(page.hyperlinkButton());
    EXPECT_EQ(opened, QStringList{SLHelpViewController::kProductWebPageAddress});
    SLHelpViewController::setUrlOpener(nullptr);
}

TEST_F(HelpPageTest, UpgradeNoticeShowsTheOnlineVersionOnlyWhenNewer) {
    const struct {
        std::optional<QString> online;
        bool available;
    } cases[] = {{QString("1.3.0"), true}, {QString("1.3.0"), false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        SLHelpViewController::setUpgradeStateSource([&] {
            return SLHelpViewController::UpgradeState{c.online, c.available, std::nullopt};
        });
        SLHelpViewController page;
        page.show();
        EXPECT_EQ(page.upgradeAvailableTextField()->isHidden(), !c.available);
        if (c.online) {
            EXPECT_EQ(page.upgradeAvailableTextField()->text(), text("SL049").replace("xx.xx.xx", "1.3.0"));
        }
        EXPECT_FALSE(page.upgradeButton()->isHidden());
    }
    SLHelpViewController::setUpgradeStateSource(nullptr);
}

TEST_F(HelpPageTest, UpgradeButtonRunsTheUpdateServicesHandler) {
    int runs = 0;
    SLHelpViewController::setUpgradeButtonHandler([&] { ++runs; });
    SLHelpViewController page;
    page.show();
    click(page.upgradeButton());
    EXPECT_EQ(runs, 1);
    SLHelpViewController::setUpgradeButtonHandler(nullptr);
}

class TutorialTest : public SettingsFixture {
  protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        controller_.showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller_.window()));
    }
    SLTutorialViewController& content() { return *controller_.contentViewController(); }
    double position() { return content().scrollView()->verticalPosition(); }

    SLTutorialWindowController controller_;
};

TEST_F(TutorialTest, StartsAtTheTopWithTheTopButtonHidden) {
    EXPECT_EQ(position(), 0);
    EXPECT_TRUE(content().topButton()->isHidden());
    EXPECT_EQ(content().scrollView()->tutorialView()->sections().size(), 6);
}

TEST_F(TutorialTest, OverviewLinkBringsItsSectionToTheTopAndTopButtonReturns) {
    SLTutorialView* view = content().scrollView()->tutorialView();
    ASSERT_EQ(view->links().size(), 5);
    click(view->links()[3]); // the magnifier
    QWidget* magnifier = view->sections()[4];
    const int top = magnifier->mapTo(content().scrollView()->viewport(), QPoint(0, 0)).y();
    const bool atEnd = content().scrollView()->verticalScrollBar()->value() ==
                       content().scrollView()->verticalScrollBar()->maximum();
    EXPECT_TRUE(top == 0 || (atEnd && top > 0)) << top;
    EXPECT_FALSE(content().topButton()->isHidden());
    click(content().topButton());
    EXPECT_EQ(position(), 0);
    EXPECT_TRUE(content().topButton()->isHidden());
}

TEST_F(TutorialTest, ScrollingOnePointShowsTheTopButtonAndBackHidesIt) {
    content().scrollView()->verticalScrollBar()->setValue(1);
    EXPECT_FALSE(content().topButton()->isHidden());
    content().scrollView()->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(content().topButton()->isHidden());
}

TEST_F(TutorialTest, MinimiseDoesNothingAndCloseCloses) {
    SLWindowButtonContainer* buttons = content().titleView()->buttonContainer();
    QTest::mouseClick(buttons->minimizeButton(), Qt::LeftButton);
    EXPECT_TRUE(controller_.window()->isVisible());
    QTest::mouseClick(buttons->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(controller_.window()->isVisible());
}

} // namespace

TEST_F(TutorialTest, OverviewLinksAreTheTextsBlackAtSixteenPointsOfTheThemeFace) {
    for (SLHyperlinkButton* link : content().scrollView()->tutorialView()->links()) {
        EXPECT_EQ(link->linkColor(), SLTheme::themeTextBlackColor());
        EXPECT_EQ(link->linkFont(), SLTheme::themeFontSize(16));
        EXPECT_EQ(QFontInfo(link->linkFont()).family(), SLTheme::resolvedFamily());
    }
}

TEST_F(TutorialTest, KeysWalkTheLinksAndEscapeCloses) {
    SLTutorialView* view = content().scrollView()->tutorialView();
    controller_.window()->activateWindow();
    QApplication::setActiveWindow(controller_.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller_.window()));
    view->links()[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view->links()[0], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view->links()[1]);
    QTest::keyClick(view->links()[1], Qt::Key_Return);
    EXPECT_GT(position(), 0) << "Return follows the link";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(controller_.window()->isVisible());
}
