#pragma once

#include "input/SLPresenterEventReceiver.h"

#include <cstdint>
#include <string>

class SLEventHandler;
class SLExtraWindowManager;
class SLPresentationScreen;
class SLModelManager;
class SLGlobalObjectManager;

// Turns presenter events into the live state, the device record and the calls of the hot-button
// function in force: the receiver's presence and pairing, battery and firmware, the pointer button
// (which shows the pointer while it is held) and the hot button's presses and movements. Main
// thread only.
class SLHIDEventHandler final : public SLPresenterEventReceiver {
  public:
    static constexpr double kMovementGain = 0.4;

    SLHIDEventHandler(SLEventHandler& dispatcher, SLExtraWindowManager& overlays,
                      const SLPresentationScreen& screen, SLGlobalObjectManager& live, SLModelManager& model);
    SLHIDEventHandler(const SLHIDEventHandler&) = delete;
    SLHIDEventHandler& operator=(const SLHIDEventHandler&) = delete;

    void receiveDongleInsertChanged(bool dongleInsert) override;
    void receivePairStateChanged(int16_t pairState) override;
    void receiveBattery(uint8_t level) override;
    void receiveFirmwareVersion(const std::string& version) override;
    void didPressHotButton(SLHotButtonState state) override;
    void didPressPointerButton(bool pressed) override;
    void receivePointerPosition(double x, double y) override;
    void receiveMousePosition(double x, double y) override;

    // The factor of a pointer speed level: 0.5, 0.75, 1.0, 1.25, 1.5; 1.0 above level 4.
    static double speedScale(uint64_t level);

    bool pointerButtonPressed() const { return pointerButtonPressed_; }
    // Up, or Held while the hot button is held; a short press has no lasting state.
    SLHotButtonState hotButtonState() const { return hotButtonState_; }

  private:
    double movementFactor() const;
    // The function in force hears that its activation ends.
    void endActivation();

    SLEventHandler& dispatcher_;
    SLExtraWindowManager& overlays_;
    const SLPresentationScreen& screen_;
    SLGlobalObjectManager& live_;
    SLModelManager& model_;
    bool pointerButtonPressed_ = false;
    SLHotButtonState hotButtonState_ = SLHotButtonState::Up;
};
