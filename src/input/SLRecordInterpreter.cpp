#include "input/SLRecordInterpreter.h"

SLRecordInterpreter::SLRecordInterpreter(SLInputState& state, SLHIDCallback sendEvent)
    : state_(state), sendEvent_(std::move(sendEvent)) {}

void SLRecordInterpreter::interpret(const SLReportRecord& record, SLMotionHandOff* motion) {
    switch (record.type) {
    case SLReportRecord::ReceiverStatus:
        if (!state_.identityCaptured.load())
            captureIdentity(record);
        interpretStatus(record);
        break;
    case SLReportRecord::Button:
        if (!state_.identityCaptured.load())
            captureIdentity(record);
        interpretButton(record, motion);
        break;
    case SLReportRecord::Motion:
        handMotionRecord(record, motion);
        break;
    default:
        break;
    }
}

void SLRecordInterpreter::captureIdentity(const SLReportRecord& record) {
    state_.identityByte.store(record.identity);
    state_.identityCaptured.store(true);
    state_.createDeviceRequest.store(true);
}

void SLRecordInterpreter::interpretStatus(const SLReportRecord& record) {
    switch (record.subCode()) {
    case Paired:
        state_.pairState.store(1);
        sendStateEvent();
        break;
    case Identity:
        captureIdentity(record);
        break;
    case Battery:
        state_.infoValue.store(record.w[1] & 0xFF);
        sendStateEvent();
        break;
    case Firmware: {
        // Report bytes 5..12, first character in the lowest byte.
        uint64_t info = 0;
        for (int k = 3; k >= 0; --k)
            info = (info << 16) | record.w[1 + k];
        state_.infoValue.store(info);
        sendStateEvent();
        break;
    }
    default:
        break;
    }
}

void SLRecordInterpreter::interpretButton(const SLReportRecord& record, SLMotionHandOff* motion) {
    // Each event carries the table's own values, not a re-read of the shared fields, which the
    // receiver thread's button refresh may clear in between.
    switch (record.subCode()) {
    case PointerDown:
        state_.hotButtonState.store(0);
        state_.pointerButtonState.store(1);
        if (motion != nullptr && motion->hasDevice()) {
            motion->motionReset();
            state_.resetPending.store(false);
        } else {
            state_.resetPending.store(true);
        }
        sendButtonEvent(0, 1);
        return;
    case PointerUp:
    case HotRelease:
        state_.pointerButtonState.store(0);
        state_.hotButtonState.store(0);
        sendButtonEvent(0, 0);
        return;
    case HotHold:
        state_.pointerButtonState.store(0);
        state_.hotButtonState.store(2);
        sendButtonEvent(2, 0);
        return;
    case HotShort:
        // A short press has no release report: the state is raised for this one event only.
        state_.hotButtonState.store(1);
        sendButtonEvent(1, 0);
        state_.hotButtonState.store(0);
        return;
    default:
        return;
    }
}

void SLRecordInterpreter::handMotionRecord(const SLReportRecord& record, SLMotionHandOff* motion) {
    if (motion == nullptr || !motion->hasDevice()) {
        if (!state_.identityCaptured.load())
            captureIdentity(record);
        return; // no device yet: the sample is dropped
    }
    if (state_.resetPending.load()) {
        motion->motionReset();
        state_.resetPending.store(false);
        return;
    }
    motion->feedMotion(record);
}

void SLRecordInterpreter::sendButtonEvent(uint8_t hotButton, uint8_t pointerButton) {
    if (sendEvent_)
        sendEvent_(SLZodivozuzEvent{1, state_.pairState.load(), 0, 0, hotButton, pointerButton,
                                    state_.infoValue.load()});
}

// Status events carry the buttons as they are held: a battery report arriving during a hold must
// not read as the release, which would dismiss the pointer and show it again at the centre.
void SLRecordInterpreter::sendStateEvent() {
    if (!sendEvent_)
        return;
    sendEvent_(SLZodivozuzEvent{1, state_.pairState.load(), 0, 0, state_.hotButtonState.load(),
                                state_.pointerButtonState.load(), state_.infoValue.load()});
}
