#pragma once

#include "log/UTLogArg.h"
#include "log/UTLogConfig.h"

// Levelled log lines on standard output, one write per line. The filter runs first: a message
// that is filtered out never has its arguments turned into text.
//
//   UTLogAlert("Empty style selection!");
//   UTTagLogDebug(UTLogTagUpdate, "download path: %@", path);

// The workers. The argument list is already captured; both still apply the filter.
void UTLogv(uint64_t level, std::string_view format, const UTLogArgs& args);
void UTTagLogv(uint64_t tag, uint64_t level, std::string_view format, const UTLogArgs& args);

// "[Alert] ", "[Warn] ", "[Debug] ", or nothing for any other level.
std::string UTLogPrefix(uint64_t level);
// "[Debug 3] " and the like: the level word and the index of the tag's lowest set bit among its
// low 32 bits (-1 when there is none).
std::string UTTagLogPrefix(uint64_t tag, uint64_t level);

template <typename... Args>
void UTLogWithLevel(uint64_t level, std::string_view format, const Args&... args) {
    if (!UTLogConfig::sharedInstance().canLog(UTLogTagAll, level))
        return;
    UTLogv(level, format, UTLogArgs{UTLogMakeArg(args)...});
}

template <typename... Args>
void UTTagLogWithLevel(uint64_t tag, uint64_t level, std::string_view format, const Args&... args) {
    if (!UTLogConfig::sharedInstance().canLog(tag, level))
        return;
    UTTagLogv(tag, level, format, UTLogArgs{UTLogMakeArg(args)...});
}

template <typename... Args> void UTLogDebug(std::string_view format, const Args&... args) {
    UTLogWithLevel(UTLogLevelDebug, format, args...);
}
template <typename... Args> void UTLogWarn(std::string_view format, const Args&... args) {
    UTLogWithLevel(UTLogLevelWarn, format, args...);
}
template <typename... Args> void UTLogAlert(std::string_view format, const Args&... args) {
    UTLogWithLevel(UTLogLevelAlert, format, args...);
}

template <typename... Args> void UTTagLogDebug(uint64_t tag, std::string_view format, const Args&... args) {
    UTTagLogWithLevel(tag, UTLogLevelDebug, format, args...);
}
template <typename... Args> void UTTagLogWarn(uint64_t tag, std::string_view format, const Args&... args) {
    UTTagLogWithLevel(tag, UTLogLevelWarn, format, args...);
}
template <typename... Args> void UTTagLogAlert(uint64_t tag, std::string_view format, const Args&... args) {
    UTTagLogWithLevel(tag, UTLogLevelAlert, format, args...);
}

// The two messages that bypass the logger and go to the system log (syslog), as "stagelume".
void UTSystemLog(std::string_view message);
