#include "log/UTLog.h"

#include <bit>
#include <cstdio>
#include <syslog.h>

namespace {

void writeLine(std::string line) {
    line += '\n';
    // One locked write of the whole line, so lines from different threads never interleave.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

const char* levelWord(uint64_t level) {
    switch (level) {
    case UTLogLevelAlert:
        return "Alert";
    case UTLogLevelWarn:
        return "Warn";
    case UTLogLevelDebug:
        return "Debug";
    default:
        return "Log";
    }
}

} // namespace

std::string UTLogPrefix(uint64_t level) {
    if (level == UTLogLevelAlert)
        return "[Alert] ";
    if (level == UTLogLevelWarn)
        return "[Warn] ";
    if (level == UTLogLevelDebug)
        return "[Debug] ";
    return {};
}

std::string UTTagLogPrefix(uint64_t tag, uint64_t level) {
    const uint32_t low = static_cast<uint32_t>(tag);
    const int bitIndex = low == 0 ? -1 : std::countr_zero(low);
    return std::string("[") + levelWord(level) + " " + std::to_string(bitIndex) + "] ";
}

void UTLogv(uint64_t level, std::string_view format, const UTLogArgs& args) {
    if (!UTLogConfig::sharedInstance().canLog(UTLogTagAll, level))
        return;
    writeLine(UTLogPrefix(level) + UTLogFormat(format, args));
}

void UTTagLogv(uint64_t tag, uint64_t level, std::string_view format, const UTLogArgs& args) {
    if (!UTLogConfig::sharedInstance().canLog(tag, level))
        return;
    writeLine(UTTagLogPrefix(tag, level) + UTLogFormat(format, args));
}

void UTSystemLog(std::string_view message) {
    openlog("stagelume", LOG_PID, LOG_USER);
    syslog(LOG_NOTICE, "%.*s", static_cast<int>(message.size()), message.data());
    closelog();
}
