#include "log/UTLogConfig.h"

#ifndef STAGELUME_LOG_TAG_MASK
#error "STAGELUME_LOG_TAG_MASK must be set by the build"
#endif
#ifndef STAGELUME_LOG_LEVEL
#error "STAGELUME_LOG_LEVEL must be set by the build"
#endif

const UTLogBuildSettings kUTLogBuildSettings{STAGELUME_LOG_TAG_MASK, STAGELUME_LOG_LEVEL};
