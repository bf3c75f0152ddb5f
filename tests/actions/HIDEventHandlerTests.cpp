#include "ActionsFixture.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"

#include <map>

namespace {

// Counts the notifications of the given names while it lives.
class NotificationCounter {
  public:
    explicit NotificationCounter(std::vector<const char*> names) {
        for (const char* name : names)
            observations_.emplace_back(SLNotificationCenter::defaultCenter(), name,
                                       [this, name](const SLNotification&) { ++counts[name]; });
    }
    std::map<std::string, int> counts;

  private:
    std::vector<SLObservation> observations_;
};

} // namespace

TEST_F(ActionsTest, BatteryAndFirmwareReachTheDeviceWithOneNotificationPerChange) {
    NotificationCounter posted({kSLDongleNotificationNameBattery, kSLDongleNotificationNameFirmwareVersion});
    device().setBattery(SLDevice::kBatteryUnknown);
    handler.receiveBattery(57);
    handler.receiveBattery(57);
    EXPECT_EQ(device().battery(), 57u);
    EXPECT_EQ(posted.counts[kSLDongleNotificationNameBattery], 1);
    handler.receiveBattery(0x3100); // a firmware value: not a battery level
    EXPECT_EQ(device().battery(), 57u);

    // "V1.23456": the first character in the lowest byte.
    const uint64_t firmware = 0x36353433322E3156ULL;
    device().setFirmwareVersion(std::nullopt);
    handler.receiveFirmwareVersion(firmware);
    handler.receiveFirmwareVersion(firmware);
    handler.receiveFirmwareVersion(57); // a battery level: not a firmware version
    EXPECT_EQ(device().firmwareVersion(), QString("V1.23456"));
    EXPECT_EQ(posted.counts[kSLDongleNotificationNameFirmwareVersion], 1);
}

TEST_F(ActionsTest, ReceiverRemovedEndsActivationAndTheBatteryBecomesUnknown) {
    NotificationCounter posted({kSLDongleNotificationNameInsert});
    device().setButtonSetting(SLButtonSettingCursorControl);
    shortPress();
    ASSERT_EQ(handler.activate().get(), 1);
    // The receiver thread's event for a removal: not inserted, info 0.
    handler.receiveDongleInsertChanged(0);
    handler.receiveBattery(0);
    handler.receiveDongleInsertChanged(0);
    EXPECT_EQ(SLGlobalObjectManager::sharedInstance().dongleInsert(), 0);
    EXPECT_EQ(posted.counts[kSLDongleNotificationNameInsert], 1);
    EXPECT_EQ(handler.activate().get(), 0);
    EXPECT_FALSE(cursor.controlling());
    EXPECT_EQ(device().battery(), SLDevice::kBatteryUnknown);
}

TEST_F(ActionsTest, PairingAddsTheDevelopmentDeviceAndUnpairingRemovesIt) {
    NotificationCounter posted({kSLDongleNotificationNameHasWaked});
    const auto& dongle = SLModelManager::sharedInstance().currentDongle();
    handler.receivePairStateChanged(0);
    EXPECT_TRUE(dongle->pairedDevices().empty());
    handler.receivePairStateChanged(1);
    ASSERT_EQ(dongle->pairedDevices().size(), 1u);
    EXPECT_EQ(dongle->pairedDevices().front()->serialID(), "Development");
    handler.receivePairStateChanged(1);
    handler.receivePairStateChanged(0);
    EXPECT_TRUE(dongle->pairedDevices().empty());
    EXPECT_EQ(posted.counts[kSLDongleNotificationNameHasWaked], 3);
}

TEST_F(ActionsTest, PointerButtonShowsThePointerOnThePresentationScreenAndMovesIt) {
    struct Case {
        uint64_t presentDesktop;
        QPointF center;
    };
    // Screen space: y upwards from the bottom of the primary (LEFT) screen.
    for (const Case c : {Case{0, {720, 450}}, Case{1, {2160, 450}}, Case{7, {720, 450}}}) {
        SCOPED_TRACE(c.presentDesktop);
        device().setPresentDesktop(c.presentDesktop);
        handler.didPressPointerButton(1);
        EXPECT_EQ(windowsOf(SLOverlayControlPointer), 2u);
        EXPECT_EQ(overlays.currentCenter(), c.center);
        // Speed level 2 (factor 1) times the gain 0.4.
        handler.receivePointerPosition(100, -50);
        EXPECT_EQ(overlays.currentCenter(), c.center + QPointF(40, -20));
        handler.didPressPointerButton(0);
        EXPECT_EQ(windowsOf(SLOverlayControlPointer), 0u);
    }
}

TEST_F(ActionsTest, PresentDesktopOneWithoutAnExtendedScreenUsesThePrimary) {
    FakeScreenSource single({FakeScreenSource::sideBySide().front()});
    device().setPresentDesktop(1);
    EXPECT_EQ(handler.pickScreen(), screen(0));
    EXPECT_EQ(handler.pickCenter(), QPointF(720, 450));
}

TEST_F(ActionsTest, SpeedLevelsScaleMovement) {
    const std::vector<std::pair<uint64_t, double>> levels = {{0, 0.5}, {1, 0.75}, {2, 1.0}, {3, 1.25},
                                                             {4, 1.5}, {5, 1.0},  {99, 1.0}};
    for (const auto& [level, factor] : levels)
        EXPECT_EQ(SLHIDEventHandler::speedScale(level), factor) << level;
}

TEST_F(ActionsTest, ActivationEndsHundredSecondsAfterTheFirstPressWhateverFollows) {
    device().setButtonSetting(SLButtonSettingCursorControl);
    shortPress();
    clock.advance(60s);
    shortPress(); // a click, not a new activation
    EXPECT_EQ(handler.activate().get(), 1);
    clock.advance(40s - 2 * SLHIDEventHandler::kShortPressReset - 1ms);
    EXPECT_EQ(handler.activate().get(), 1);
    clock.advance(1ms);
    EXPECT_EQ(handler.activate().get(), 0);
    EXPECT_FALSE(cursor.controlling());
}

TEST_F(ActionsTest, AShortPressIsLoweredAfterTwoHundredMilliseconds) {
    device().setButtonSetting(SLButtonSettingCursorControl);
    std::vector<std::pair<int, int>> changes;
    handler.hotButtonPressed().observe([&](uint8_t from, uint8_t to) { changes.emplace_back(from, to); });
    handler.didPressHotButton(1);
    clock.advance(SLHIDEventHandler::kShortPressReset - 1ms);
    EXPECT_EQ(handler.hotButtonPressed().get(), 1);
    clock.advance(1ms);
    EXPECT_EQ(handler.hotButtonPressed().get(), 0);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
}
