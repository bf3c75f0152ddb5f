#include "input/SLHidManager.h"

#include "log/UTLog.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

SLHidManager::SLHidManager(std::vector<std::unique_ptr<HidBackend>> backends, SLReportQueue& queue,
                           SLInputState& state)
    : backends_(std::move(backends)), started_(backends_.size(), false),
      freshlyStarted_(backends_.size(), false), queue_(queue), state_(state),
      wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SLHidManager::~SLHidManager() {
    for (const auto& slot : slots_)
        ::close(slot->fd);
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

bool SLHidManager::openReceiverMatching(const std::vector<UsbId>& ids, int32_t, int32_t) {
    // Interfaces are matched by their USB ids; the thread asks for every usage of the receiver.
    bool any = false;
    for (size_t i = 0; i < backends_.size(); ++i) {
        if (!started_[i]) {
            started_[i] = backends_[i]->start(ids);
            freshlyStarted_[i] = started_[i];
        }
        any = any || started_[i];
    }
    return any && wakeFd_ >= 0;
}

int SLHidManager::countReceivers() {
    while (runOnce(0).handled) {
    }
    if (!hasOwner_ && !waiting_.empty()) {
        // The thread first hears that the receiver in use went away (which releases whatever it
        // held), and meets the next one at its following count.
        if (std::exchange(ownerLeft_, false))
            return 0;
        takeUpWaitingReceiver();
        while (runOnce(0).handled) {
        }
    }
    ownerLeft_ = false;
    return static_cast<int>(slots_.size());
}

SLRawReceive SLHidManager::receiveRawReport(int slotIndex, uint8_t* buffer, int32_t length,
                                            int32_t timeoutMs) {
    if (length < 1)
        return SLRawReceive::timedOut();
    const std::shared_ptr<Slot> slot = slotAt(slotIndex);
    if (!slot || !slot->open)
        return SLRawReceive::gone();
    // Everything the kernel holds goes to the report queue first: records then wait at most one
    // pacing pause of the thread, and the kernel's report buffer never overflows meanwhile.
    const bool stoppedAlready = runOnce(0).stopped;
    if (!slot->open)
        return SLRawReceive::gone();
    if (!slot->pending.empty())
        return takePending(*slot, buffer, length);
    if (stoppedAlready)
        return SLRawReceive::stoppedByOtherSource();
    const bool stopped = runUntilStopped(Clock::now() + std::chrono::milliseconds(timeoutMs));
    if (!slot->open)
        return SLRawReceive::gone();
    if (!slot->pending.empty())
        return takePending(*slot, buffer, length);
    return stopped ? SLRawReceive::stoppedByOtherSource() : SLRawReceive::timedOut();
}

int32_t SLHidManager::sendOutputReport(int slotIndex, const uint8_t* bytes, int32_t length) {
    const std::shared_ptr<Slot> slot = slotAt(slotIndex);
    if (!slot || !slot->open || length < 1)
        return -1;
    // The report goes out with report id 0. hidraw takes the report id as the first byte it is
    // given (and drops it for receivers without numbered reports), so it is put in front. As on
    // the platforms this protocol comes from, a buffer starting with 0 sends one byte less.
    const int32_t sent = bytes[0] == 0 ? length - 1 : length;
    std::vector<uint8_t> message(static_cast<size_t>(sent) + 1, 0);
    std::copy(bytes, bytes + sent, message.begin() + 1);
    // A virtual receiver that went away must not end the app with SIGPIPE.
    const ssize_t written = slot->isSocket ? ::send(slot->fd, message.data(), message.size(), MSG_NOSIGNAL)
                                           : ::write(slot->fd, message.data(), message.size());
    if (written < 0)
        return -1;
    return sent;
}

bool SLHidManager::pauseFor(std::chrono::microseconds duration) {
    const std::shared_ptr<Slot> listened = slotAt(0);
    const auto deadline = Clock::now() + duration;
    std::vector<pollfd> fds;
    for (;;) {
        const auto remaining = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
        if (remaining.count() <= 0)
            return !listened || listened->open;
        const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        fds.clear();
        for (const auto& slot : snapshot)
            fds.push_back({slot->open ? slot->fd : -1, POLLIN, 0});
        const timespec wait{static_cast<time_t>(remaining.count() / 1000000000),
                            static_cast<long>(remaining.count() % 1000000000)};
        if (::ppoll(fds.data(), fds.size(), &wait, nullptr) <= 0)
            continue;
        Pass ignored;
        for (size_t i = 0; i < snapshot.size(); ++i) {
            if (fds[i].revents != 0 && snapshot[i]->open)
                drain(snapshot[i], ignored);
        }
    }
}

void SLHidManager::wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

size_t SLHidManager::pendingRawReports(int slotIndex) const {
    const std::shared_ptr<Slot> slot = slotAt(slotIndex);
    return slot ? slot->pending.size() : 0;
}

SLHidManager::Pass SLHidManager::runOnce(int timeoutMs) {
    retryDue();
    Pass pass;
    for (size_t i = 0; i < backends_.size(); ++i) {
        if (freshlyStarted_[i]) {
            freshlyStarted_[i] = false;
            takeChanges(*backends_[i], pass);
        }
    }
    std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}};
    std::vector<HidBackend*> watched;
    for (size_t i = 0; i < backends_.size(); ++i) {
        if (started_[i] && backends_[i]->changeDescriptor() >= 0) {
            fds.push_back({backends_[i]->changeDescriptor(), POLLIN, 0});
            watched.push_back(backends_[i].get());
        }
    }
    const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
    for (const auto& slot : snapshot)
        fds.push_back({slot->fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), pass.handled ? 0 : timeoutMs) <= 0)
        return pass;
    if (fds[0].revents != 0) {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeFd_, &count, sizeof count);
        pass.handled = pass.stopped = true;
    }
    for (size_t i = 0; i < watched.size(); ++i) {
        if (fds[1 + i].revents != 0)
            takeChanges(*watched[i], pass);
    }
    for (size_t i = 0; i < snapshot.size(); ++i) {
        if (fds[1 + watched.size() + i].revents != 0 && snapshot[i]->open)
            drain(snapshot[i], pass);
    }
    return pass;
}

bool SLHidManager::runUntilStopped(Clock::time_point deadline) {
    for (;;) {
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0)
            return false;
        if (runOnce(static_cast<int>(remaining)).stopped)
            return true;
    }
}

void SLHidManager::takeChanges(HidBackend& backend, Pass& pass) {
    for (const HidBackend::Change& change : backend.takeChanges()) {
        pass.handled = true;
        if (change.kind == HidBackend::Change::Added) {
            deviceMatched(backend, change);
            continue;
        }
        if (forget(backend, change.path))
            continue;
        auto found = std::find_if(slots_.begin(), slots_.end(), [&](const std::shared_ptr<Slot>& slot) {
            return slot->backend == &backend && slot->path == change.path;
        });
        if (found != slots_.end()) {
            // Reports sent before the unplug still count.
            const std::shared_ptr<Slot> slot = *found;
            drain(slot, pass);
            if (slot->open)
                deviceRemoved(slot);
            pass.stopped = true;
        }
    }
}

void SLHidManager::deviceMatched(HidBackend& backend, const HidBackend::Change& change) {
    const std::string& path = change.path;
    const bool known = std::any_of(slots_.begin(), slots_.end(), [&](const std::shared_ptr<Slot>& slot) {
        return slot->backend == &backend && slot->path == path;
    });
    if (known)
        return;
    if (hasOwner_ && (ownerBackend_ != &backend || owner_ != change.receiver)) {
        wait(backend, change);
        return;
    }
    forget(backend, path);
    const int fd = backend.open(path);
    if (fd == HidBackend::kNotAnswering) {
        if (retry_.empty())
            retryAt_ = Clock::now() + kRetryInterval;
        retry_.push_back({&backend, path, change.receiver});
        return;
    }
    if (fd < 0)
        return; // an interface that cannot be opened is skipped
    if (!hasOwner_) {
        hasOwner_ = true;
        ownerBackend_ = &backend;
        owner_ = change.receiver;
    }
    auto slot = std::make_shared<Slot>();
    slot->backend = &backend;
    slot->path = path;
    slot->fd = fd;
    struct stat status {};
    slot->isSocket = ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
    slot->open = true;
    slots_.push_back(std::move(slot));
    UTLogDebug("Receiver interface attached: %@ (%@)", path, backend.name());
}

void SLHidManager::deviceRemoved(const std::shared_ptr<Slot>& slot) {
    state_.removalFlag.store(SLInputState::Removal::Removed);
    slot->open = false;
    // Its waiting reports go with it: read after the removal, they would tell the thread that a
    // receiver that is gone still talks.
    slot->pending.clear();
    ::close(slot->fd);
    slot->fd = -1;
    slots_.erase(std::remove(slots_.begin(), slots_.end(), slot), slots_.end());
    UTLogDebug("Receiver interface removed: %@", slot->path);
    if (slots_.empty() && hasOwner_) {
        hasOwner_ = false;
        ownerBackend_ = nullptr;
        owner_.clear();
        ownerLeft_ = true;
        droppedSamples_.receiverGone(queue_.droppedMotionSamples());
    }
}

bool SLHidManager::forget(HidBackend& backend, const std::string& path) {
    bool found = false;
    for (std::vector<Interface>* list : {&waiting_, &retry_}) {
        const auto end = std::remove_if(list->begin(), list->end(), [&](const Interface& interface) {
            return interface.backend == &backend && interface.path == path;
        });
        found = found || end != list->end();
        list->erase(end, list->end());
    }
    return found;
}

void SLHidManager::wait(HidBackend& backend, const HidBackend::Change& change) {
    forget(backend, change.path);
    const bool announced = std::any_of(waiting_.begin(), waiting_.end(), [&](const Interface& interface) {
        return interface.backend == &backend && interface.receiver == change.receiver;
    });
    // Two receivers would be fused into one remote: the second is left alone until the first goes.
    if (!announced)
        UTLogAlert("Another receiver is plugged in (%@): it is ignored while the first one is in use",
                   change.receiver);
    waiting_.push_back({&backend, change.path, change.receiver});
}

void SLHidManager::takeUpWaitingReceiver() {
    const Interface first = waiting_.front();
    std::vector<Interface> taken;
    // The first waiting receiver's interfaces go to the end, in the order they came.
    const auto itsOwn =
        std::stable_partition(waiting_.begin(), waiting_.end(), [&](const Interface& interface) {
            return interface.backend != first.backend || interface.receiver != first.receiver;
        });
    taken.assign(itsOwn, waiting_.end());
    waiting_.erase(itsOwn, waiting_.end());
    UTLogAlert("Taking up the receiver %@", first.receiver);
    for (const Interface& interface : taken)
        deviceMatched(*interface.backend, {HidBackend::Change::Added, interface.path, interface.receiver});
}

void SLHidManager::retryDue() {
    if (retry_.empty() || Clock::now() < retryAt_)
        return;
    retryAt_ = Clock::now() + kRetryInterval;
    for (const Interface& interface : std::exchange(retry_, {}))
        deviceMatched(*interface.backend, {HidBackend::Change::Added, interface.path, interface.receiver});
}

void SLHidManager::drain(const std::shared_ptr<Slot>& slot, Pass& pass) {
    pass.handled = true;
    for (;;) {
        const ssize_t length = ::read(slot->fd, slot->inputBuffer, sizeof slot->inputBuffer);
        if (length > 0) {
            inputReport(*slot, slot->inputBuffer, static_cast<size_t>(length), pass);
            continue;
        }
        if (length < 0 && errno == EINTR)
            continue;
        if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // End of stream or a device error: the interface is gone.
        deviceRemoved(slot);
        pass.stopped = true;
        return;
    }
}

void SLHidManager::inputReport(Slot& slot, const uint8_t* bytes, size_t length, Pass& pass) {
    queue_.pushBack(std::make_unique<SLReportRecord>(SLReportRecord::fromReport(bytes, length)));
    droppedSamples_.update(queue_.droppedMotionSamples(), Clock::now());
    if (slot.pending.size() >= kMaxPendingRawReports)
        slot.pending.pop_front();
    RawReport& raw = slot.pending.emplace_back();
    raw.length = static_cast<uint32_t>(std::min(length, kInputBufferSize));
    std::memcpy(raw.bytes, bytes, raw.length);
    pass.stopped = true;
}

std::shared_ptr<SLHidManager::Slot> SLHidManager::slotAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= slots_.size())
        return nullptr;
    return slots_[static_cast<size_t>(index)];
}

SLRawReceive SLHidManager::takePending(Slot& slot, uint8_t* buffer, int32_t length) {
    const RawReport& raw = slot.pending.front();
    const uint32_t count = std::min(raw.length, static_cast<uint32_t>(length));
    std::memcpy(buffer, raw.bytes, count);
    slot.pending.pop_front();
    return SLRawReceive::report(static_cast<int32_t>(count));
}
