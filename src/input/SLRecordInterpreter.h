#pragma once

#include "input/SLInputState.h"
#include "input/SLMotionHandOff.h"
#include "input/SLReportRecord.h"
#include "input/SLZodivozuzEvent.h"

// Turns popped report records into input state and presenter events. Motion-processing thread.
class SLRecordInterpreter {
  public:
    enum StatusCode : uint8_t { Paired = 177, Identity = 185, Battery = 186, Firmware = 187 };
    enum ButtonCode : uint8_t {
        PointerDown = 4,
        PointerUp = 5,
        HotHold = 7,
        HotRelease = 8,
        HotShort = 9,
    };

    SLRecordInterpreter(SLInputState& state, SLHIDCallback sendEvent);

    // Without motion (tests of the thread alone) motion samples are dropped.
    void interpret(const SLReportRecord& record, SLMotionHandOff* motion);

  private:
    void captureIdentity(const SLReportRecord& record);
    void interpretStatus(const SLReportRecord& record);
    void interpretButton(const SLReportRecord& record, SLMotionHandOff* motion);
    // The type-1 hand-off: everything but feeding lives here, feeding is the motion engine's.
    void handMotionRecord(const SLReportRecord& record, SLMotionHandOff* motion);
    void sendStateEvent();
    void sendButtonEvent(uint8_t hotButton, uint8_t pointerButton);

    SLInputState& state_;
    SLHIDCallback sendEvent_;
};
