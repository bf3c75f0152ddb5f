#include "input/SLDroppedSampleLog.h"

#include "log/UTLog.h"

#include <algorithm>

namespace {
long long counted(uint64_t count) {
    return static_cast<long long>(count);
}
} // namespace

void SLDroppedSampleLog::update(uint64_t dropped, Clock::time_point now) {
    if (dropped <= told_)
        return;
    if (!lastTold_) {
        UTTagLogAlert(UTLogTagPointer,
                      "Motion samples dropped: the motion thread falls behind the receiver (%@ in all)",
                      counted(dropped));
    } else if (now - *lastTold_ >= kSummaryInterval) {
        UTTagLogAlert(UTLogTagPointer, "Motion samples dropped: %@ more in the last %@ s (%@ in all)",
                      counted(dropped - told_),
                      static_cast<long long>(
                          std::chrono::duration_cast<std::chrono::seconds>(now - *lastTold_).count()),
                      counted(dropped));
    } else {
        return;
    }
    told_ = dropped;
    lastTold_ = now;
}

void SLDroppedSampleLog::receiverGone(uint64_t dropped) {
    if (dropped > told_)
        UTTagLogAlert(UTLogTagPointer, "Motion samples dropped: %@ more before the receiver went (%@ in all)",
                      counted(dropped - told_), counted(dropped));
    told_ = std::max(told_, dropped);
    lastTold_.reset();
}
