#include "log/UTLog.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

struct CountingObject {
    mutable int descriptions = 0;
    std::string description() const {
        ++descriptions;
        return "counted";
    }
};

} // namespace

TEST(UTLogConfig, ShippedConfigurationIsMaskElevenLevelAlert) {
    const UTLogConfig& config = UTLogConfig::sharedInstance();
    EXPECT_EQ(config.tagMask(), 11u);
    EXPECT_EQ(config.logLevel(), 2u);
}

TEST(UTLogConfig, CanLogNeedsBothATagInTheMaskAndALevelHighEnough) {
    struct Case {
        uint64_t tag;
        uint64_t level;
        bool expected;
    };
    const Case cases[] = {
        {0, 2, false},           {0, 7, false},           {8, 2, true},           {4, 2, false},
        {1, 1, false},           {2, 0, false},           {1, 3, true},           {UTLogTagAll, 2, true},
        {UTLogTagAll, 1, false}, {0x100000000, 2, false}, {0x100000001, 2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UTLogConfig::sharedInstance().canLog(c.tag, c.level), c.expected)
            << c.tag << "/" << c.level;
}

TEST(UTLog, ShippedConfigurationWritesOnlyAlertLines) {
    CaptureStdout();
    UTLogDebug("debug %d", 1);
    UTLogWarn("warn %@", "x");
    UTLogAlert("Empty style selection!");
    UTTagLogAlert(UTLogTagView, "view %@", "gone");
    UTTagLogWarn(UTLogTagPresentation, "presentation");
    UTTagLogDebug(UTLogTagUpdate, "download path: %@", "/tmp");
    EXPECT_EQ(GetCapturedStdout(), "[Alert] Empty style selection!\n");
}

TEST(UTLog, FilteredMessagesNeverFormatTheirArguments) {
    CountingObject object;
    CaptureStdout();
    UTLogDebug("%@", object);
    UTTagLogWarn(UTLogTagPointer, "%@", object);
    UTLogAlert("%@", object);
    EXPECT_EQ(GetCapturedStdout(), "[Alert] counted\n");
    EXPECT_EQ(object.descriptions, 1);
}

TEST(UTLog, EmbeddedNewlinePassesUnchangedAndOneMoreIsAdded) {
    CaptureStdout();
    UTLogAlert("first\nsecond");
    EXPECT_EQ(GetCapturedStdout(), "[Alert] first\nsecond\n");
}

TEST(UTLog, LevelAboveAlertIsWrittenWithoutPrefix) {
    CaptureStdout();
    UTLogWithLevel(3, "plain %d", 7);
    EXPECT_EQ(GetCapturedStdout(), "plain 7\n");
}

TEST(UTLog, LinesFromManyThreadsStayWhole) {
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                UTLogAlert("thread %d line %d with some padding to make it longer", t, i);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::istringstream lines(GetCapturedStdout());
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "[Alert] thread %d line %d with some padding to make it longer",
                              &t, &i),
                  2)
            << line;
        seen.insert(line);
    }
    EXPECT_EQ(seen.size(), size_t(kThreads * kLines));
}
