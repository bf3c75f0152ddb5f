#include "input/SLDroppedSampleLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::chrono_literals;

// Each step hands the log the queue's count at a virtual time; what it writes stays rare: the first
// drop of a session at once, then a summary at most every interval, and the rest when the
// receiver goes.
TEST(SLDroppedSampleLog, TheFirstDropIsToldAtOnceAndTheRestInRareSummaries) {
    const auto interval = SLDroppedSampleLog::kSummaryInterval;
    const struct Step {
        std::chrono::milliseconds at;
        uint64_t dropped;
        bool receiverGone;
        const char* told; // nullptr: nothing written
    } steps[] = {
        {0s, 0, false, nullptr},
        {1s, 3, false, "Motion samples dropped: the motion thread falls behind the receiver (3 in all)"},
        {2s, 50, false, nullptr},
        {1s + interval - 1ms, 90, false, nullptr},
        {1s + interval, 90, false, "Motion samples dropped: 87 more in the last 30 s (90 in all)"},
        {1s + 2 * interval, 90, false, nullptr}, // none since: no summary
        {1s + 2 * interval + 5s, 91, false, "Motion samples dropped: 1 more in the last 35 s (91 in all)"},
        {1s + 2 * interval + 6s, 95, false, nullptr},
        {1s + 2 * interval + 7s, 95, true,
         "Motion samples dropped: 4 more before the receiver went (95 in all)"},
        {1s + 2 * interval + 8s, 95, true, nullptr},
        // The next receiver's first drop is news again.
        {1s + 2 * interval + 9s, 96, false,
         "Motion samples dropped: the motion thread falls behind the receiver (96 in all)"},
    };
    SLDroppedSampleLog log;
    const SLDroppedSampleLog::Clock::time_point start{};
    for (const Step& step : steps) {
        testing::internal::CaptureStdout();
        if (step.receiverGone)
            log.receiverGone(step.dropped);
        else
            log.update(step.dropped, start + step.at);
        const std::string written = testing::internal::GetCapturedStdout();
        EXPECT_EQ(written, step.told ? "[Alert 1] " + std::string(step.told) + "\n" : std::string())
            << "at " << step.at.count() << " ms";
    }
}
