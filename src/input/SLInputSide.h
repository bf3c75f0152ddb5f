#pragma once

#include "input/SLMotionHandOff.h"
#include "input/SLZodivozuzEvent.h"

#include "platform/hid/HidBackend.h"

#include <memory>
#include <vector>

// The start of the input side, once, from the application shell: the report queue, then the
// receiver input thread (real receivers through hidraw, and virtual ones when asked for), then the
// motion-processing thread. The threads are never joined. Main thread.
namespace SLInputSide {

// hidraw, and the virtual receivers' folder when virtualReceivers asks for it or
// STAGELUME_RECEIVER_DIR is set (SLVirtualReceiver::requestedDirectory).
std::vector<std::unique_ptr<HidBackend>> backends(bool virtualReceivers);

// False, with nothing started, when the report queue cannot be initialised (the shell then ends
// the process with exit status 2). Without motion (tests of the threads alone) motion samples are
// dropped.
bool start(SLHIDCallback sendEvent, SLMotionHandOff* motion, bool virtualReceivers = false);

} // namespace SLInputSide
