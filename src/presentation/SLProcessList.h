#pragma once

#include <optional>
#include <string>
#include <vector>

// This user's processes as /proc shows them. Every call reads afresh. The root is a parameter so
// tests can lay out a small /proc of their own.
class SLProcessList {
  public:
    struct Process {
        int pid = 0;
        std::string name; // /proc/PID/comm: at most 15 characters ("soffice.bin")
    };

    explicit SLProcessList(std::string root = "/proc", std::optional<unsigned> user = std::nullopt);

    // The processes of the user with that name, lowest id first.
    std::vector<int> find(const std::string& name) const;
    bool has(const std::string& name) const { return !find(name).empty(); }
    // The name of a process of the user; nothing for another user's or a gone process.
    std::optional<std::string> nameOf(int pid) const;
    // The executable's path (/proc/PID/exe), for the user's processes.
    std::optional<std::string> executableOf(int pid) const;
    // The command line (/proc/PID/cmdline), program first; empty for another user's process.
    std::vector<std::string> argumentsOf(int pid) const;
    // Whether the process holds a Unix socket whose path contains the text (/proc/net/unix and
    // /proc/PID/fd).
    bool holdsSocket(int pid, const std::string& pathPart) const;

  private:
    bool ownedByUser(const std::string& folder) const;

    std::string root_;
    unsigned user_;
};
