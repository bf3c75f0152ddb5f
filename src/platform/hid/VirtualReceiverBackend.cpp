#include "platform/hid/VirtualReceiverBackend.h"

#include "log/UTLog.h"
#include "platform/hid/VirtualReceiverProtocol.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {
bool isSocketName(const std::string& name) {
    const std::string suffix = SLVirtualReceiver::kSocketSuffix;
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

VirtualReceiverBackend::VirtualReceiverBackend(std::string directory) : directory_(std::move(directory)) {}

VirtualReceiverBackend::~VirtualReceiverBackend() {
    if (inotify_ >= 0)
        ::close(inotify_);
}

bool VirtualReceiverBackend::start(int32_t, int32_t) {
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
            pending_.push_back({Change::Added, directory_ + "/" + entry->d_name});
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
            pending_.push_back({added ? Change::Added : Change::Removed, directory_ + "/" + event->name});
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
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        UTLogWarn("Cannot connect to virtual receiver %@: %@", path, std::string(std::strerror(errno)));
        ::close(fd);
        return -1;
    }
    return fd;
}
