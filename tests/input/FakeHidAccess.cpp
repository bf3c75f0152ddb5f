#include "FakeHidAccess.h"

#include <algorithm>
#include <cstring>
#include <utility>

void VirtualThreadClock::advanceTo(Us at) {
    now = std::max(now, at);
    if (now >= end && atEnd)
        atEnd();
}

void FakeHidAccess::add(Us at, Event event) {
    timeline_.emplace(at, std::move(event));
}
void FakeHidAccess::plugAt(Us at, int interfaces) {
    add(at, {Kind::Plug, interfaces, {}});
}
void FakeHidAccess::unplugAt(Us at) {
    add(at, {Kind::Unplug, 0, {}});
}
void FakeHidAccess::unplugInterfaceAt(Us at) {
    add(at, {Kind::UnplugInterface, 0, {}});
}
void FakeHidAccess::reportAt(Us at, int slot) {
    add(at, {Kind::Report, slot, {}});
}
void FakeHidAccess::readErrorAt(Us at) {
    add(at, {Kind::ReadError, 0, {}});
}
void FakeHidAccess::doAt(Us at, std::function<void()> action) {
    add(at, {Kind::Action, 0, std::move(action)});
}

bool FakeHidAccess::openReceiverMatching(const std::vector<UsbId>& ids, int32_t, int32_t) {
    matchedIds = ids;
    if (failingOpens == 0)
        return true;
    --failingOpens;
    return false;
}

bool FakeHidAccess::apply(const Event& event) {
    switch (event.kind) {
    case Kind::Plug:
        slots_ = event.value;
        return false;
    case Kind::Unplug:
        slots_ = 0;
        pending_.clear();
        state_.removalFlag.store(SLInputState::Removal::Removed);
        return true;
    case Kind::UnplugInterface:
        if (slots_ == 0)
            return false;
        pending_.erase(--slots_);
        state_.removalFlag.store(SLInputState::Removal::Removed);
        return true;
    case Kind::Report:
        if (event.value >= slots_)
            return false;
        ++pending_[event.value];
        return true;
    case Kind::ReadError:
        readError_ = true;
        return true;
    case Kind::Action:
        event.action();
        return false;
    }
    return false;
}

bool FakeHidAccess::pause(Us duration) {
    const Us deadline = clock_.now + duration;
    bool slotZeroGone = false;
    while (!timeline_.empty() && timeline_.begin()->first <= deadline) {
        const Event event = timeline_.begin()->second;
        clock_.advanceTo(timeline_.begin()->first);
        timeline_.erase(timeline_.begin());
        apply(event);
        slotZeroGone = slotZeroGone || slots_ == 0;
    }
    clock_.advanceTo(deadline);
    return !slotZeroGone;
}

int FakeHidAccess::countReceivers() {
    while (!timeline_.empty() && timeline_.begin()->first <= clock_.now) {
        apply(timeline_.begin()->second);
        timeline_.erase(timeline_.begin());
    }
    return slots_;
}

SLRawReceive FakeHidAccess::receiveRawReport(int slotIndex, uint8_t* buffer, int32_t length,
                                             int32_t timeoutMs) {
    if (length < 1)
        return SLRawReceive::timedOut();
    if (slotIndex >= slots_)
        return SLRawReceive::gone();
    auto take = [&] {
        --pending_[slotIndex];
        std::memset(buffer, 0, static_cast<size_t>(length));
        return SLRawReceive::report(std::min<int32_t>(length, 19));
    };
    if (pending_[slotIndex] > 0)
        return take();
    const Us deadline = clock_.now + std::chrono::milliseconds(timeoutMs);
    while (!timeline_.empty() && timeline_.begin()->first <= deadline) {
        const Event event = timeline_.begin()->second;
        clock_.advanceTo(timeline_.begin()->first);
        timeline_.erase(timeline_.begin());
        if (!apply(event))
            continue;
        if (std::exchange(readError_, false))
            return SLRawReceive::gone();
        if (pending_[slotIndex] > 0)
            return take();
        return slotIndex >= slots_ ? SLRawReceive::gone() : SLRawReceive::stoppedByOtherSource();
    }
    clock_.advanceTo(deadline);
    return SLRawReceive::timedOut();
}

int32_t FakeHidAccess::sendOutputReport(int slotIndex, const uint8_t* bytes, int32_t length) {
    sent.push_back({clock_.now, slotIndex, length > 8 ? bytes[8] : uint8_t(0xFF)});
    return slotIndex < slots_ ? length : -1;
}
