#pragma once

#include "input/SLReportRecord.h"

#include <cstdint>

// Where the motion-processing thread hands what only the motion engine can do. The motion
// pipeline (SLMotionSensor) implements it; a thread without one (tests of the thread alone) drops
// motion samples after their identity byte has been captured. Motion-processing thread only.
class SLMotionHandOff {
  public:
    virtual ~SLMotionHandOff() = default;

    // Called once on the motion-processing thread before it pops its first record.
    virtual void threadStarted() {}

    // Creates (or replaces) the motion device for a captured identity byte.
    virtual void createDevice(uint8_t identityByte) = 0;
    virtual bool hasDevice() const = 0;
    // Sends the cursor region and the recentring command to the device.
    virtual void motionReset() = 0;
    // Feeds one type-1 record to the device and lets the engine process it.
    virtual void feedMotion(const SLReportRecord& record) = 0;
};
