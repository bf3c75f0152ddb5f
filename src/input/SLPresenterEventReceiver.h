#pragma once

#include <cstdint>

// Where the input side delivers every presenter event on the main thread, split into its state
// values, and the filtered movements. The event bridge calls it; the HID event handler of the
// actions implements it. Main thread only.
class SLPresenterEventReceiver {
  public:
    virtual ~SLPresenterEventReceiver() = default;

    virtual void receiveDongleInsertChanged(int8_t dongleInsert) = 0;
    virtual void receivePairStateChanged(int16_t pairState) = 0;
    // Both get the info value; the receiver tells a battery level from a firmware version.
    virtual void receiveBattery(uint64_t info) = 0;
    virtual void receiveFirmwareVersion(uint64_t info) = 0;
    virtual void didPressHotButton(uint8_t customizedPressed) = 0;
    virtual void didPressPointerButton(uint8_t cursorPressed) = 0;
    // A movement while the pointer button is held.
    virtual void receivePointerPosition(double x, double y) = 0;
    // A movement otherwise.
    virtual void receiveMousePosition(double x, double y) = 0;
};
