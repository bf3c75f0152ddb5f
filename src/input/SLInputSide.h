#pragma once

#include "input/SLMotionHandOff.h"
#include "input/SLZodivozuzEvent.h"

// The start of the input side, once, from the application shell: the report queue, then the
// receiver input thread (real receivers through hidraw and virtual ones from
// SLVirtualReceiver::directory()), then the motion-processing thread. The threads are never
// joined. Main thread.
namespace SLInputSide {

// False, with nothing started, when the report queue cannot be initialised (the shell then ends
// the process with exit status 2). Without motion (tests of the threads alone) motion samples are
// dropped.
bool start(SLHIDCallback sendEvent, SLMotionHandOff* motion);

} // namespace SLInputSide
