#include "log/UTLogConfig.h"

UTLogConfig::UTLogConfig() : tagMask_(kUTLogBuildSettings.tagMask), logLevel_(kUTLogBuildSettings.logLevel) {}

const UTLogConfig& UTLogConfig::sharedInstance() {
    static const UTLogConfig instance;
    return instance;
}
