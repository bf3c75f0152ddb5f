#pragma once

#include <cstdint>

// The USB ids of the presenter's receiver, used for matching only. They are pid.codes ids
// (vendor 0x1209) held for Stagelume's receiver; resources/70-stagelume-receiver.rules repeats
// them for the udev rule that lets desktop users open it.
constexpr int32_t kSLReceiverVendorId = 0x1209;
constexpr int32_t kSLReceiverProductId = 0x5A5D;
