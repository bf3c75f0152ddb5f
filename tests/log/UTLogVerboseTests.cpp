// Runs against the logger built with every tag on and the lowest level, as a developer would
// build it to see more output.
#include "log/UTLog.h"

#include <gtest/gtest.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(UTLogVerbose, TaggedDebugLineCarriesLevelWordAndBitIndex) {
    CaptureStdout();
    UTTagLogDebug(UTLogTagUpdate, "download path: %@", "/tmp/Stagelume.zip");
    EXPECT_EQ(GetCapturedStdout(), "[Debug 3] download path: /tmp/Stagelume.zip\n");
}

TEST(UTLogVerbose, EveryLevelOfBothFamiliesIsWritten) {
    CaptureStdout();
    UTLogDebug("d");
    UTLogWarn("w");
    UTTagLogWarn(UTLogTagPointer, "Noise!");
    UTTagLogAlert(UTLogTagView, "%@ dealloc", "SLMainWindow");
    EXPECT_EQ(GetCapturedStdout(), "[Debug] d\n[Warn] w\n[Warn 1] Noise!\n[Alert 2] SLMainWindow dealloc\n");
}

TEST(UTLogVerbose, TagZeroNeverLogs) {
    CaptureStdout();
    UTTagLogAlert(0, "never");
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_FALSE(UTLogConfig::sharedInstance().canLog(0, UTLogLevelAlert));
}
