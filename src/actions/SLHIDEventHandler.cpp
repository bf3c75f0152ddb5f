#include "actions/SLHIDEventHandler.h"

#include "actions/SLEventHandler.h"
#include "actions/SLGlobalObjectManager.h"
#include "actions/SLPresentationScreen.h"
#include "model/SLModelManager.h"
#include "overlay/SLExtraWindowManager.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"

namespace {

const QString kDevelopmentDevice = QStringLiteral("Development");

void post(const char* name) {
    SLNotificationCenter::defaultCenter().post(name);
}

} // namespace

SLHIDEventHandler::SLHIDEventHandler(SLEventHandler& dispatcher, SLExtraWindowManager& overlays,
                                     const SLPresentationScreen& screen, SLGlobalObjectManager& live,
                                     SLModelManager& model)
    : dispatcher_(dispatcher), overlays_(overlays), screen_(screen), live_(live), model_(model) {}

void SLHIDEventHandler::endActivation() {
    dispatcher_.function().activationEnd();
}

void SLHIDEventHandler::receiveDongleInsertChanged(bool dongleInsert) {
    if (live_.dongleInsert() != dongleInsert) {
        live_.setDongleInsert(dongleInsert);
        post(kSLDongleNotificationNameInsert);
    }
    if (!dongleInsert)
        endActivation();
}

void SLHIDEventHandler::receivePairStateChanged(int16_t pairState) {
    const bool paired = pairState != 0;
    if (live_.paired() != paired) {
        live_.setPaired(paired);
        if (const auto& dongle = model_.currentDongle()) {
            const size_t devices = dongle->pairedDevices().size();
            if (paired && devices == 0)
                dongle->addDevice(kDevelopmentDevice);
            else if (!paired && devices != 0)
                dongle->removeDevice(kDevelopmentDevice);
        }
        post(kSLDongleNotificationNameHasWaked);
    }
    if (!paired)
        endActivation();
}

void SLHIDEventHandler::receiveBattery(uint8_t level) {
    SLDevice& device = *model_.settingDevice();
    // The receiver says 0 when it knows no level.
    const uint64_t battery = level == 0 ? SLDevice::kBatteryUnknown : level;
    if (device.battery() != battery) {
        device.setBattery(battery);
        post(kSLDongleNotificationNameBattery);
    }
}

void SLHIDEventHandler::receiveFirmwareVersion(const std::string& version) {
    SLDevice& device = *model_.settingDevice();
    const QString text = QString::fromLatin1(version.c_str());
    if (device.firmwareVersion() != text) {
        device.setFirmwareVersion(text);
        post(kSLDongleNotificationNameFirmwareVersion);
    }
}

void SLHIDEventHandler::didPressPointerButton(bool pressed) {
    if (pressed == pointerButtonPressed_)
        return;
    pointerButtonPressed_ = pressed;
    if (pressed) {
        // The pointer takes over from the hot-button function: its lens, cursor or blackout go.
        dispatcher_.function().pointerButton();
        overlays_.startShowingAtPoint(screen_.pickCenter(), SLOverlayControl::Pointer);
    } else {
        overlays_.dismissControl(SLOverlayControl::Pointer);
    }
}

void SLHIDEventHandler::didPressHotButton(SLHotButtonState state) {
    if (state == hotButtonState_ || state > SLHotButtonState::Held)
        return;
    const SLHotButtonState previous = std::exchange(hotButtonState_, state);
    SLHotButtonFunction& function = dispatcher_.function();
    if (previous == SLHotButtonState::Held)
        function.holdEnd();
    switch (state) {
    case SLHotButtonState::Short:
        // The receiver never reports the release of a short press: it is over at once.
        hotButtonState_ = SLHotButtonState::Up;
        function.shortPress();
        break;
    case SLHotButtonState::Held:
        function.holdStart();
        break;
    case SLHotButtonState::Up:
        break;
    }
}

double SLHIDEventHandler::movementFactor() const {
    return speedScale(model_.settingDevice()->pointerSpeed()) * kMovementGain;
}

void SLHIDEventHandler::receivePointerPosition(double x, double y) {
    const double factor = movementFactor();
    overlays_.setCenterDiffer(x * factor, y * factor, false);
}

void SLHIDEventHandler::receiveMousePosition(double x, double y) {
    const double factor = movementFactor();
    dispatcher_.function().move(QPointF(x * factor, y * factor));
}

double SLHIDEventHandler::speedScale(uint64_t level) {
    static constexpr double kFactors[] = {0.5, 0.75, 1.0, 1.25, 1.5};
    return level < 5 ? kFactors[level] : 1.0;
}
