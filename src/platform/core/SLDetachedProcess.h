#pragma once

#include <optional>
#include <string>
#include <vector>

// Starts a program that outlives our interest in it (the package installer's opener): in its own
// session, its streams on /dev/null, with the environment the app started with. Nobody waits for
// it; a thread of its own reaps it when it ends, so it leaves no zombie. Any thread.
class SLDetachedProcess {
  public:
    SLDetachedProcess() = delete;

    // Looks the program up on PATH. True once it runs; false when it cannot be started, with the
    // reason ("xdg-open: No such file or directory") in *error.
    static bool start(const std::string& program, const std::vector<std::string>& arguments,
                      std::optional<std::string>* error);
};
