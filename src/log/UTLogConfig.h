#pragma once

#include <cstdint>

// Tags name the area a tagged message comes from, one bit each.
enum : uint64_t {
    UTLogTagPresentation = 1,
    UTLogTagPointer = 2,
    UTLogTagView = 4,
    UTLogTagUpdate = 8,
    // Passed by the untagged family: any non-zero mask in the low 32 bits lets it through.
    UTLogTagAll = 0xFFFFFFFF,
};

enum : uint64_t {
    UTLogLevelDebug = 0,
    UTLogLevelWarn = 1,
    UTLogLevelAlert = 2,
};

// The filter a program is built with. Each executable links exactly one definition: the shipped
// one (the build's STAGELUME_LOG_TAG_MASK and STAGELUME_LOG_LEVEL) or, for tests that read what the
// shipped filter drops, the verbose one.
struct UTLogBuildSettings {
    uint64_t tagMask;
    uint64_t logLevel;
};
extern const UTLogBuildSettings kUTLogBuildSettings;

// The logger's filter: the program's build settings; nothing changes them at run time. Read-only
// after creation.
class UTLogConfig {
  public:
    static const UTLogConfig& sharedInstance();

    uint64_t tagMask() const { return tagMask_; }
    uint64_t logLevel() const { return logLevel_; }

    bool canLog(uint64_t tag, uint64_t level) const { return (tagMask_ & tag) != 0 && logLevel_ <= level; }

  private:
    UTLogConfig();
    const uint64_t tagMask_;
    const uint64_t logLevel_;
};
