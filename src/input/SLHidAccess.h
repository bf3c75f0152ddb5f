#pragma once

#include "platform/hid/HidBackend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What a wait for one raw report ended with.
struct SLRawReceive {
    enum class Outcome { Report, TimedOut, StoppedByOtherSource, Gone };
    Outcome outcome = Outcome::TimedOut;
    int32_t length = 0; // the bytes copied, for a Report

    static SLRawReceive report(int32_t length) { return {Outcome::Report, length}; }
    static SLRawReceive timedOut() { return {Outcome::TimedOut, 0}; }
    static SLRawReceive stoppedByOtherSource() { return {Outcome::StoppedByOtherSource, 0}; }
    static SLRawReceive gone() { return {Outcome::Gone, 0}; }
    bool operator==(const SLRawReceive&) const = default;
};

// The receiver input thread's access to the receiver's HID interfaces, kept to the four
// operations the thread uses. Every call is made on the receiver input thread.
class SLHidAccess {
  public:
    // The length the thread asks for: the longest receiver report.
    static constexpr int32_t kReceiveLength = 24;

    virtual ~SLHidAccess() = default;

    // Starts watching for interfaces of receivers with any of these USB ids; ids of 0 or below
    // match anything.
    virtual bool openReceiverMatching(const std::vector<UsbId>& ids, int32_t usagePage, int32_t usage) = 0;
    // Lets pending attach and removal handling run, then counts the slots.
    virtual int countReceivers() = 0;
    // A report copied (its length), the time ran out (or the length is below 1), another source
    // (a report on another slot, a wake-up) ended the wait without copying, or the slot is not
    // open (or closed while waiting).
    virtual SLRawReceive receiveRawReport(int slotIndex, uint8_t* buffer, int32_t length,
                                          int32_t timeoutMs) = 0;
    // Output report with report id 0: when bytes[0] is 0 one byte less goes out. The length sent,
    // or -1.
    virtual int32_t sendOutputReport(int slotIndex, const uint8_t* bytes, int32_t length) = 0;
    // The records of the receiver's reports still waiting in the report queue for the motion
    // thread.
    virtual size_t queuedRecords() const { return 0; }
};
