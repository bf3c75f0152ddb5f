#include "platform/uno/PipePeer.h"

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

std::optional<PipePeer> PipePeer::of(const std::string& pipeName) {
    const std::string name = "OSL_PIPE_" + std::to_string(getuid()) + "_" + pipeName;
    for (const char* folder : {"/tmp/", "/var/tmp/"}) {
        if (std::optional<PipePeer> peer = atPath(folder + name))
            return peer;
    }
    return std::nullopt;
}

std::optional<PipePeer> PipePeer::atPath(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    std::optional<PipePeer> peer;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0)
        peer = PipePeer{credentials.pid, credentials.uid, socketPath};
    ::close(fd);
    return peer;
}
