#include "input/SLInputSide.h"

#include "input/SLHidManager.h"
#include "input/SLInputState.h"
#include "input/SLMotionProcessingThread.h"
#include "input/SLPausingThreadClock.h"
#include "input/SLReceiverIds.h"
#include "input/SLReceiverInputThread.h"
#include "input/SLReportQueue.h"
#include "platform/hid/UdevHidBackend.h"
#include "platform/hid/VirtualReceiverBackend.h"
#include "platform/hid/VirtualReceiverProtocol.h"

#include <thread>

namespace SLInputSide {

std::vector<std::unique_ptr<HidBackend>> backends(bool virtualReceivers) {
    std::vector<std::unique_ptr<HidBackend>> found;
    found.push_back(std::make_unique<UdevHidBackend>());
    if (const std::optional<std::string> folder = SLVirtualReceiver::requestedDirectory(virtualReceivers))
        found.push_back(std::make_unique<VirtualReceiverBackend>(*folder));
    return found;
}

bool start(SLHIDCallback sendEvent, SLMotionHandOff* motion, bool virtualReceivers) {
    SLReportQueue& queue = SLReportQueue::shared();
    if (!queue.initialise())
        return false;
    SLInputState& state = SLInputState::shared();

    // Both threads live as long as the process; so do the objects they run on.
    auto* hid = new SLHidManager(backends(virtualReceivers), queue, state);
    auto* clock = new SLPausingThreadClock(*hid);
    // The ids are read here, on the main thread, before any input thread runs.
    auto* receiver = new SLReceiverInputThread(*hid, *clock, state, sendEvent, SLReceiverIds::load());
    std::thread([receiver] { receiver->run(); }).detach();

    auto* motionThread = new SLMotionProcessingThread(queue, state, std::move(sendEvent), motion);
    std::thread([motionThread] { motionThread->run(); }).detach();
    return true;
}

} // namespace SLInputSide
