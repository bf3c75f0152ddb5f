#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

// Who listens behind a LibreOffice pipe ("/tmp/OSL_PIPE_<uid>_<name>", else under /var/tmp, as
// LibreOffice names it): the credentials the kernel kept for the process that made the socket
// (SO_PEERCRED), read by connecting without waiting. Any other local user may have made that
// name first. Any thread; never blocks.
struct PipePeer {
    pid_t pid = 0;
    uid_t uid = 0;
    std::string path;

    // Nothing when no one takes connections there (no socket, a stale one, a full backlog).
    static std::optional<PipePeer> of(const std::string& pipeName);
    static std::optional<PipePeer> atPath(const std::string& socketPath);
};
