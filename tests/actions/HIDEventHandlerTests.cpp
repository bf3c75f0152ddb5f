#include "ActionsFixture.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"

#include <map>

namespace {

using Types = std::vector<SLMouseEvent::Type>;
constexpr auto Down = SLMouseEvent::LeftMouseDown;
constexpr auto Up = SLMouseEvent::LeftMouseUp;

Types typesOf(const std::vector<SLMouseEvent>& events) {
    Types types;
    for (const SLMouseEvent& event : events) {
        if (event.type == Down || event.type == Up)
            types.push_back(event.type);
    }
    return types;
}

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

    device().setFirmwareVersion(std::nullopt);
    handler.receiveFirmwareVersion("V1.23456");
    handler.receiveFirmwareVersion("V1.23456");
    EXPECT_EQ(device().firmwareVersion(), QString("V1.23456"));
    EXPECT_EQ(posted.counts[kSLDongleNotificationNameFirmwareVersion], 1);
}

TEST_F(ActionsTest, ReceiverRemovedEndsActivationAndTheBatteryBecomesUnknown) {
    NotificationCounter posted({kSLDongleNotificationNameInsert});
    device().setButtonSetting(SLButtonSettingCursorControl);
    shortPress();
    ASSERT_TRUE(active());
    // The receiver thread's event for a removal: not inserted, info 0.
    handler.receiveDongleInsertChanged(false);
    handler.receiveBattery(0);
    handler.receiveDongleInsertChanged(false);
    EXPECT_FALSE(SLGlobalObjectManager::sharedInstance().dongleInsert());
    EXPECT_EQ(posted.counts[kSLDongleNotificationNameInsert], 1);
    EXPECT_FALSE(active());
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
        SLPresentDesktop presentDesktop;
        QPointF center;
    };
    // Screen space: y upwards from the bottom of the primary (LEFT) screen.
    for (const Case c :
         {Case{SLPresentDesktop::Primary, {720, 450}}, Case{SLPresentDesktop::FirstExtended, {2160, 450}}}) {
        SCOPED_TRACE(static_cast<int>(c.presentDesktop));
        device().setPresentDesktop(c.presentDesktop);
        handler.didPressPointerButton(true);
        EXPECT_EQ(windowsOf(SLOverlayControl::Pointer), 2u);
        EXPECT_EQ(overlays.currentCenter(), c.center);
        // Speed level 2 (factor 1) times the gain 0.4.
        handler.receivePointerPosition(100, -50);
        EXPECT_EQ(overlays.currentCenter(), c.center + QPointF(40, -20));
        handler.didPressPointerButton(false);
        EXPECT_EQ(windowsOf(SLOverlayControl::Pointer), 0u);
    }
}

TEST_F(ActionsTest, PresentDesktopOneWithoutAnExtendedScreenUsesThePrimary) {
    FakeScreenSource single({FakeScreenSource::sideBySide().front()});
    device().setPresentDesktop(SLPresentDesktop::FirstExtended);
    EXPECT_EQ(presentation.pickScreen(), screen(0));
    EXPECT_EQ(presentation.pickCenter(), QPointF(720, 450));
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
    EXPECT_TRUE(active());
    clock.advance(40s - 1ms);
    EXPECT_TRUE(active());
    clock.advance(1ms);
    EXPECT_FALSE(active());
    EXPECT_FALSE(cursor.controlling());
}

// The receiver reports a short press once and no release; the events after it carry the button up.
TEST_F(ActionsTest, AShortPressActsOnceAndAHoldEndsWhateverComesNext) {
    struct Case {
        const char* name;
        std::vector<SLHotButtonState> reports;
        Types types;
    };
    using S = SLHotButtonState;
    const std::vector<Case> cases = {
        {"short, then up", {S::Short, S::Up, S::Up}, {Down, Up}},
        {"two shorts without up between", {S::Short, S::Short}, {Down, Up, Down, Up}},
        {"hold, then up", {S::Held, S::Held, S::Up}, {Down, Up}},
        {"hold, then a short", {S::Held, S::Short}, {Down, Up, Down, Up}},
        {"a state the receiver does not send", {static_cast<S>(3), S::Up}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device().setButtonSetting(SLButtonSettingCursorControl);
        shortPress(); // takes the cursor
        clock.advance(1s);
        system.events.clear();
        for (const S report : c.reports) {
            handler.didPressHotButton(report);
            clock.advance(1s); // past the click series
        }
        EXPECT_EQ(typesOf(system.events), c.types);
        handler.didPressHotButton(S::Up);
        device().setButtonSetting(SLButtonSettingBlackout);
    }
}
