#pragma once

#include <cstddef>
#include <cstdint>

// One input report of the receiver, as the record interpreter sees it: report bytes 0..18.
// Made on the receiver input thread, owned by the report queue, then by its popper.
struct SLReportRecord {
    enum Type : uint8_t { Motion = 1, Button = 3, ReceiverStatus = 8 };

    uint8_t byte0 = 0;
    uint8_t type = 0;     // report byte 1
    uint8_t identity = 0; // report byte 2
    // Report bytes 3..18 as little-endian words; w[0]'s low byte is the sub-code of button and
    // status records.
    uint16_t w[8] = {};

    uint8_t subCode() const { return static_cast<uint8_t>(w[0] & 0xFF); }

    // Reads only the bytes that exist: a report shorter than 19 bytes leaves the rest at 0.
    static SLReportRecord fromReport(const uint8_t* bytes, size_t length);
};
