#include "UTLogConfig.h"

#ifndef STAGELUME_LOG_TAG_MASK
#error "STAGELUME_LOG_TAG_MASK must be set by the build"
#endif
#ifndef STAGELUME_LOG_LEVEL
#error "STAGELUME_LOG_LEVEL must be set by the build"
#endif

UTLogConfig::UTLogConfig() : tagMask_(STAGELUME_LOG_TAG_MASK), logLevel_(STAGELUME_LOG_LEVEL) {}

const UTLogConfig& UTLogConfig::sharedInstance() {
    static const UTLogConfig instance;
    return instance;
}
