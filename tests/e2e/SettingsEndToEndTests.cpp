#include "RemoteOnDesktop.h"
#include "SettingsWindowDriver.h"

#include "localization/SLLocalizedStringManager.h"
#include "model/SLDevice.h"
#include "model/SLFilePathManager.h"
#include "model/SLPropertyList.h"

namespace {

uint64_t storedButtonSetting() {
    const std::optional<QVariant> root =
        SLPropertyList::readFile(*SLFilePathManager::filePath("DeviceSetting.plist"));
    for (const QVariant& record : root ? root->toMap().value("Device_Status").toList() : QVariantList())
        if (record.toMap().value("serial_id") == "General")
            return record.toMap().value("button_setting").toULongLong();
    return 99;
}

} // namespace

// A second start asks the running app to re-open: its settings window comes up. Clicking through
// the four tabs, choosing the magnifier and OK stores 4, and the remote's short press then shows
// the lens.
TEST_F(RemoteOnDesktop, SettingsWindowTurnsTheHotButtonIntoTheMagnifier) {
    start(SLButtonSettingBlackout);
    QProcess second;
    second.setProcessEnvironment(app_.processEnvironment());
    second.start(QStringLiteral(STAGELUME_BINARY), {});
    ASSERT_TRUE(second.waitForFinished(10000)) << "a second start hands over and ends";

    const QString title = SLLocalizedStringManager::sharedInstance().localizedStringAtKey(
        QStringLiteral("Varia Zodivozuz Setting"));
    const qulonglong window = SettingsWindowDriver::find(title);
    ASSERT_NE(window, 0u) << "no settings window\n" << appOutput();
    for (int tab : {1, 2, 3, 0}) {
        ASSERT_TRUE(SettingsWindowDriver::click(window, SettingsWindowDriver::tab(tab)));
        settle(200);
    }
    SettingsWindowDriver::click(window, SettingsWindowDriver::buttonOption(SLButtonSettingMagnifier));
    settle(200);
    SettingsWindowDriver::click(window, SettingsWindowDriver::okButton());
    ASSERT_TRUE(settleUntil([&] { return storedButtonSetting() == SLButtonSettingMagnifier; }, 5000))
        << storedButtonSetting() << "\n"
        << appOutput();
    ASSERT_TRUE(settleUntil([&] { return SettingsWindowDriver::find(title, 200) == 0; }))
        << "OK closes the window";

    waitForDrawnArea(true);
    play({"hot short", "rest 300ms"});
    const QRect lens = waitForDrawnArea(false);
    ASSERT_FALSE(lens.isEmpty()) << appOutput();
    EXPECT_LT((lens.center() - QPoint(720, 450)).manhattanLength(), 80);
}
