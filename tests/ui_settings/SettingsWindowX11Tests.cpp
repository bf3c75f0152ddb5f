#include "SettingsTestSupport.h"
#include "SettingsWindowDriver.h"

#include "localization/SLLocalizedStringManager.h"
#include "ui/settings/SLMainViewController.h"
#include "ui/settings/SLMainWindowController.h"
#include "ui/settings/SLTabStackView.h"

// The same clicks the end-to-end test makes on the app's window, made here on the controller's
// window on the X server: the driver's positions hit the tabs, the option and OK.
using SettingsWindowX11Test = SettingsFixture;

TEST_F(SettingsWindowX11Test, XdotoolClicksReachTheTabsTheOptionAndOk) {
    SLGlobalObjectManager::sharedInstance().setDongleInsert(1);
    SLMainWindowController controller;
    controller.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
    const QString title = SLLocalizedStringManager::sharedInstance().localizedStringAtKey(
        QStringLiteral("Varia Zodivozuz Setting"));
    qulonglong window = 0;
    // The search runs while this process keeps answering the X server.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (window = SettingsWindowDriver::find(title, 100)) != 0; }, 10000));
    const auto clickAndWait = [&](QPoint at) {
        SettingsWindowDriver::click(window, at);
        QTest::qWait(250);
    };
    for (int tab : {1, 2, 3, 0}) {
        clickAndWait(SettingsWindowDriver::tab(tab));
        EXPECT_EQ(controller.contentViewController()->tabStackView()->selection(), uint64_t(tab));
    }
    clickAndWait(SettingsWindowDriver::buttonOption(SLButtonSettingMagnifier));
    EXPECT_EQ(device().buttonSetting(), uint64_t(SLButtonSettingMagnifier));
    clickAndWait(SettingsWindowDriver::okButton());
    EXPECT_FALSE(controller.window()->isVisible());
    EXPECT_EQ(stored("button_setting"), uint64_t(SLButtonSettingMagnifier));
}
