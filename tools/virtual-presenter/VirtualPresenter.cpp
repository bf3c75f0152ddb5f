#include "VirtualPresenter.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr uint8_t kModeHeader[8] = {0x55, 0xAA, 0x55, 0xAA, 0xB7, 0x01, 0x02, 0x11};

bool bindTo(int fd, const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}
} // namespace

VirtualPresenter::VirtualPresenter(std::string directory, std::string name)
    : directory_(std::move(directory)),
      socketPath_(directory_ + "/" + name + SLVirtualReceiver::kSocketSuffix) {}

VirtualPresenter::~VirtualPresenter() {
    unplug();
}

bool VirtualPresenter::plug() {
    if (plugged())
        return true;
    if (!SLVirtualReceiver::ensureDirectory(directory_)) {
        std::fprintf(stderr, "virtual-presenter: cannot create %s: %s\n", directory_.c_str(),
                     std::strerror(errno));
        return false;
    }
    // Bound under a temporary name and renamed once listening, so the app never connects early.
    const std::string temporary = socketPath_ + ".new";
    ::unlink(temporary.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0 || !bindTo(listener_, temporary) || ::listen(listener_, 4) != 0 ||
        ::rename(temporary.c_str(), socketPath_.c_str()) != 0) {
        std::fprintf(stderr, "virtual-presenter: cannot listen on %s: %s\n", socketPath_.c_str(),
                     std::strerror(errno));
        unplug();
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void VirtualPresenter::unplug() {
    dropConnection();
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(socketPath_.c_str());
    }
    listener_ = -1;
}

void VirtualPresenter::dropConnection() {
    if (connection_ >= 0)
        ::close(connection_);
    connection_ = -1;
}

void VirtualPresenter::pump(Ms duration) {
    pumpUntil(duration, [] { return false; });
}

bool VirtualPresenter::waitForConnection(Ms timeout) {
    return pumpUntil(timeout, [this] { return connected(); });
}

bool VirtualPresenter::waitForModeReports(int count, Ms timeout) {
    return pumpUntil(timeout, [this, count] { return modeReports_ >= count; });
}

bool VirtualPresenter::pumpOnce(Ms timeout) {
    std::vector<pollfd> fds;
    if (listener_ >= 0)
        fds.push_back({listener_, POLLIN, 0});
    if (connection_ >= 0)
        fds.push_back({connection_, POLLIN, 0});
    if (fds.empty()) {
        ::usleep(static_cast<useconds_t>(timeout.count() * 1000));
        return false;
    }
    if (::poll(fds.data(), fds.size(), static_cast<int>(timeout.count())) <= 0)
        return true;
    if (listener_ >= 0 && fds[0].revents != 0) {
        const int accepted = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (accepted >= 0) {
            dropConnection(); // one app at a time: a newer connection replaces the old one
            connection_ = accepted;
        }
    }
    if (connection_ >= 0)
        readOutputReports();
    return true;
}

void VirtualPresenter::readOutputReports() {
    uint8_t buffer[SLVirtualReceiver::kMaxMessage];
    for (;;) {
        const ssize_t length = ::recv(connection_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (length <= 0) {
            dropConnection(); // the app went away; it reconnects when it comes back
            return;
        }
        const std::vector<uint8_t> report =
            SLVirtualReceiver::outputReportPayload(buffer, static_cast<size_t>(length));
        lastOutputReport_ = report;
        if (report.size() > 8 && std::memcmp(report.data(), kModeHeader, sizeof kModeHeader) == 0) {
            lastModeByte_ = report[8];
            ++modeReports_;
        }
    }
}

bool VirtualPresenter::send(const uint8_t* bytes, size_t length) {
    for (int attempt = 0; connection_ >= 0 && attempt < 2; ++attempt) {
        if (::send(connection_, bytes, length, MSG_NOSIGNAL) == static_cast<ssize_t>(length))
            return true;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        // The app has not read for a while: give it a moment, as a USB link would.
        pollfd writable{connection_, POLLOUT, 0};
        ::poll(&writable, 1, 100);
    }
    return false;
}
