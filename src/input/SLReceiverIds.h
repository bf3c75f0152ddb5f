#pragma once

#include <cstdint>

// The USB ids of the presenter's receiver, used for matching only: the one pair Stagelume looks
// for, under the open-hardware vendor id 0x1209 (the pair itself is our choice and not
// registered). resources/70-stagelume-receiver.rules repeats them for the udev rule that lets
// desktop users open it.
constexpr int32_t kSLReceiverVendorId = 0x1209;
constexpr int32_t kSLReceiverProductId = 0x5A5D;
