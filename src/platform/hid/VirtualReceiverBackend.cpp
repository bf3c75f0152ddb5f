#include "platform/hid/VirtualReceiverBackend.h"

#include "log/UTLog.h"
#include "platform/hid/VirtualReceiverProtocol.h"

#include <dirent.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace {
bool isSocketName(const std::string& name) {
    const std::string suffix = SLVirtualReceiver::kSocketSuffix;
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// How long opening waits for a receiver whose socket does not take connections now (its backlog
// is full: it never accepts): the receiver input thread must keep its pace.
constexpr auto kConnectBound = std::chrono::milliseconds(50);
constexpr auto kConnectRetryPause = std::chrono::milliseconds(5);

// A connection in progress: true once it is made within the deadline.
bool connectionCompleted(int fd, std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd writable{fd, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    return ::poll(&writable, 1, static_cast<int>(std::max<long>(0, left.count()))) == 1 &&
           ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}
} // namespace

VirtualReceiverBackend::VirtualReceiverBackend(std::string directory) : directory_(std::move(directory)) {}

VirtualReceiverBackend::~VirtualReceiverBackend() {
    if (inotify_ >= 0)
        ::close(inotify_);
}

bool VirtualReceiverBackend::start(const std::vector<UsbId>&) {
    if (inotify_ >= 0)
        ::close(inotify_);
    inotify_ = -1;
    pending_.clear();
    if (!SLVirtualReceiver::ensureDirectory(directory_)) {
        UTLogWarn("Cannot create the virtual receiver folder %@: %@", directory_,
                  std::string(std::strerror(errno)));
        return false;
    }
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const uint32_t events = IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM;
    if (inotify_ < 0 || inotify_add_watch(inotify_, directory_.c_str(), events) < 0) {
        UTLogWarn("Cannot watch the virtual receiver folder %@: %@", directory_,
                  std::string(std::strerror(errno)));
        if (inotify_ >= 0)
            ::close(inotify_);
        inotify_ = -1;
        return false;
    }
    listPresent();
    return true;
}

void VirtualReceiverBackend::listPresent() {
    DIR* folder = ::opendir(directory_.c_str());
    if (folder == nullptr)
        return;
    while (dirent* entry = ::readdir(folder)) {
        if (isSocketName(entry->d_name))
            pending_.push_back({Change::Added, directory_ + "/" + entry->d_name,
                                directory_ + "/" + SLVirtualReceiver::receiverName(entry->d_name)});
    }
    ::closedir(folder);
}

std::vector<HidBackend::Change> VirtualReceiverBackend::takeChanges() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = inotify_ >= 0 ? ::read(inotify_, buffer, sizeof buffer) : -1;
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0 || !isSocketName(event->name))
                continue;
            const bool added = (event->mask & (IN_CREATE | IN_MOVED_TO)) != 0;
            pending_.push_back({added ? Change::Added : Change::Removed, directory_ + "/" + event->name,
                                directory_ + "/" + SLVirtualReceiver::receiverName(event->name)});
        }
    }
    return std::exchange(pending_, {});
}

int VirtualReceiverBackend::open(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        UTLogWarn("Virtual receiver path too long: %@", path);
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // A Unix socket whose backlog is full refuses at once with EAGAIN instead of blocking; it
    // gets a few more tries within the bound, then is left for a later attempt.
    const auto deadline = std::chrono::steady_clock::now() + kConnectBound;
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return fd;
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error == EINPROGRESS)
            return connectionCompleted(fd, deadline) ? fd : (::close(fd), kNotAnswering);
        if (error != EAGAIN || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            if (error == EAGAIN) {
                UTLogWarn("Virtual receiver %@ does not take connections; trying again later", path);
                return kNotAnswering;
            }
            UTLogWarn("Cannot connect to virtual receiver %@: %@", path, std::string(std::strerror(error)));
            return -1;
        }
        std::this_thread::sleep_for(kConnectRetryPause);
    }
}
