#include "log/UTLog.h"

#include <gtest/gtest.h>

namespace {

template <typename... Args> std::string format(std::string_view text, const Args&... args) {
    return UTLogFormat(text, UTLogArgs{UTLogMakeArg(args)...});
}

} // namespace

TEST(UTLogFormat, PrintfPlaceholdersAndObjectPlaceholder) {
    const QString qtText = QStringLiteral("Größe");
    const char* nothing = nullptr;
    struct Case {
        std::string actual;
        std::string expected;
    };
    const Case cases[] = {
        {format("no placeholders"), "no placeholders"},
        {format("%@ view will appear", "SLPointerStylePage"), "SLPointerStylePage view will appear"},
        {format("%@", qtText), "Größe"},
        {format("%@ and %@", 42, -3), "42 and -3"},
        {format("%@", nothing), "(null)"},
        {format("%@", QPointF(1.5, -2)), "{1.5, -2}"},
        {format("%@", QRectF(0, 0, 1440, 900)), "{{0, 0}, {1440, 900}}"},
        {format("%d|%5d|%-4d|%03d", 1, 2, 3, 4), "1|    2|3   |004"},
        {format("%ld %lld %lu %hhu", -5L, 6LL, 7UL, 8), "-5 6 7 8"},
        {format("%x %X %#o", 255, 255u, 8), "ff FF 010"},
        {format("%.2f %g %e", 3.14159, 0.5, 1000.0), "3.14 0.5 1.000000e+03"},
        {format("%.1f", 2), "2.0"},
        {format("%d", 2.9), "2"},
        {format("%s|%.3s|%6s", "abc", "abcdef", "ab"), "abc|abc|    ab"},
        {format("%*d", 4, 9), "   9"},
        {format("100%%"), "100%"},
        {format("%c", 'A'), "A"},
        {format("missing %d and %@ end"), "missing  and  end"},
        {format("unknown %y stays"), "unknown %y stays"},
        {format("trailing %"), "trailing %"},
        {format("%@", true), "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(UTLogFormat, UntaggedPrefixesByLevel) {
    EXPECT_EQ(UTLogPrefix(UTLogLevelAlert), "[Alert] ");
    EXPECT_EQ(UTLogPrefix(UTLogLevelWarn), "[Warn] ");
    EXPECT_EQ(UTLogPrefix(UTLogLevelDebug), "[Debug] ");
    EXPECT_EQ(UTLogPrefix(3), "");
}

TEST(UTLogFormat, TaggedPrefixCarriesTheLowestBitIndex) {
    struct Case {
        uint64_t tag;
        uint64_t level;
        const char* expected;
    };
    const Case cases[] = {
        {UTLogTagPresentation, UTLogLevelDebug, "[Debug 0] "},
        {UTLogTagPointer, UTLogLevelWarn, "[Warn 1] "},
        {UTLogTagView, UTLogLevelAlert, "[Alert 2] "},
        {UTLogTagUpdate, UTLogLevelDebug, "[Debug 3] "},
        {12, UTLogLevelWarn, "[Warn 2] "},
        {UTLogTagAll, UTLogLevelAlert, "[Alert 0] "},
        {0, UTLogLevelDebug, "[Debug -1] "},
        {0x100000000, UTLogLevelDebug, "[Debug -1] "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UTTagLogPrefix(c.tag, c.level), c.expected) << c.tag;
}
