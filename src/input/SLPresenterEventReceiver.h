#pragma once

#include "input/SLZodivozuzEvent.h"

#include <cstdint>
#include <string>

// Where the input side delivers every presenter event on the main thread, split into its state
// values, and the filtered movements. The event bridge calls it; the HID event handler of the
// actions implements it. Main thread only.
class SLPresenterEventReceiver {
  public:
    virtual ~SLPresenterEventReceiver() = default;

    virtual void receiveDongleInsertChanged(bool dongleInsert) = 0;
    virtual void receivePairStateChanged(int16_t pairState) = 0;
    // An event carries a battery level (0: not known) or a firmware version, never both.
    virtual void receiveBattery(uint8_t level) = 0;
    virtual void receiveFirmwareVersion(const std::string& version) = 0;
    virtual void didPressHotButton(SLHotButtonState state) = 0;
    virtual void didPressPointerButton(bool pressed) = 0;
    // A movement while the pointer button is held.
    virtual void receivePointerPosition(double x, double y) = 0;
    // A movement otherwise.
    virtual void receiveMousePosition(double x, double y) = 0;
};
