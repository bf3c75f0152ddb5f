#include "input/SLMotionProcessingThread.h"

SLMotionProcessingThread::SLMotionProcessingThread(SLReportQueue& queue, SLInputState& state,
                                                   SLHIDCallback sendEvent, SLMotionHandOff* motion)
    : queue_(queue), state_(state), interpreter_(state, std::move(sendEvent)), motion_(motion) {}

void SLMotionProcessingThread::run() {
    if (motion_ != nullptr)
        motion_->threadStarted();
    createDeviceIfRequested();
    for (;;) {
        std::unique_ptr<SLReportRecord> record = queue_.popFront();
        if (!record)
            return; // closed: nothing more will come
        interpreter_.interpret(*record, motion_);
        createDeviceIfRequested();
    }
}

void SLMotionProcessingThread::createDeviceIfRequested() {
    if (!state_.createDeviceRequest.load())
        return;
    if (motion_ != nullptr)
        motion_->createDevice(state_.identityByte.load());
    state_.createDeviceRequest.store(false);
}
