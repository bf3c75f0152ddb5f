#include "log/UTLogConfig.h"

// Every tag, from the lowest level on.
const UTLogBuildSettings kUTLogBuildSettings{0xFFFFFFFF, UTLogLevelDebug};
