#pragma once

#include <cstdio>
#include <string>

// `stagelume --run-script FILE` ("-" reads standard input): runs the script as the hot button
// would and prints its result (true, false, the text, or nothing for no value) on a line of its
// own; an error goes to standard error. Returns the exit status: 0, or 1 on any failure.
class SLRunScriptCommand {
  public:
    static int run(const std::string& path, std::FILE* out = stdout, std::FILE* err = stderr);
};
