#pragma once

#include "presentation/SLScriptAnswer.h"

#include <string>

// `do shell script`: the command runs through /bin/sh -c in a new session (no terminal), with
// standard input from /dev/null. The result is its standard output without the final line feed;
// a non-zero exit fails with the standard error and the exit status as the message, and the exit
// status as the error number. Blocks until the command ends.
class SLShellScript {
  public:
    static SLScriptAnswer run(const std::string& command);
};
