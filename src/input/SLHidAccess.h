#pragma once

#include "platform/hid/HidBackend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The receiver input thread's access to the receiver's HID interfaces, kept to the four
// operations the thread uses. Every call is made on the receiver input thread.
class SLHidAccess {
  public:
    // The length the thread asks for: the longest receiver report.
    static constexpr int32_t kReceiveLength = 24;
    // What receiving answers, without copying, when another source (a report on another slot, a
    // wake-up) ended the wait. It is the asked-for length, so a caller that reads the answer as a
    // length still stays inside its buffer; only the buffer's bytes tell it from a full report.
    static constexpr int32_t kStoppedByOtherSource = kReceiveLength;

    virtual ~SLHidAccess() = default;

    // Starts watching for interfaces of receivers with any of these USB ids; ids of 0 or below
    // match anything.
    virtual bool openReceiverMatching(const std::vector<UsbId>& ids, int32_t usagePage, int32_t usage) = 0;
    // Lets pending attach and removal handling run, then counts the slots.
    virtual int countReceivers() = 0;
    // 0: length below 1 or time-out; -1: no such open slot, or it closed while waiting;
    // otherwise the number of bytes copied, or kStoppedByOtherSource without copying.
    virtual int32_t receiveRawReport(int slotIndex, uint8_t* buffer, int32_t length, int32_t timeoutMs) = 0;
    // Output report with report id 0: when bytes[0] is 0 one byte less goes out. The length sent,
    // or -1.
    virtual int32_t sendOutputReport(int slotIndex, const uint8_t* bytes, int32_t length) = 0;
    // The records of the receiver's reports still waiting in the report queue for the motion
    // thread.
    virtual size_t queuedRecords() const { return 0; }
};
