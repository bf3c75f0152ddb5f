#pragma once

#include "input/SLInputState.h"
#include "input/SLMotionHandOff.h"
#include "input/SLRecordInterpreter.h"
#include "input/SLReportQueue.h"

// The motion-processing thread's body: pops records, interprets them and creates the motion
// device when the interpreter asks for one. run() is the thread.
class SLMotionProcessingThread {
  public:
    // Without motion (tests of the thread alone) motion samples are dropped.
    SLMotionProcessingThread(SLReportQueue& queue, SLInputState& state, SLHIDCallback sendEvent,
                             SLMotionHandOff* motion);

    // Never ends in the app; returns when the queue is closed.
    void run();

  private:
    void createDeviceIfRequested();

    SLReportQueue& queue_;
    SLInputState& state_;
    SLRecordInterpreter interpreter_;
    SLMotionHandOff* motion_;
};
