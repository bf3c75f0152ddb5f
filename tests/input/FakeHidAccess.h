#pragma once

#include "input/SLHidAccess.h"
#include "input/SLInputState.h"
#include "input/SLThreadClock.h"

#include <chrono>
#include <functional>
#include <map>
#include <vector>

using Us = std::chrono::microseconds;

// The receiver input thread's time, virtual: sleeping advances it, and once it passes the end the
// thread is asked to stop.
class VirtualThreadClock final : public SLThreadClock {
  public:
    void sleepFor(Us duration) override { advanceTo(now + duration); }
    // Lets the receiver play what happens during the pause, as the app's clock takes it in.
    bool pauseAfterReport(Us duration) override {
        if (duringPause)
            return duringPause(duration);
        sleepFor(duration);
        return true;
    }
    void advanceTo(Us at);

    Us now{0};
    Us end{std::chrono::seconds(10)};
    std::function<void()> atEnd;
    std::function<bool(Us)> duringPause;
};

// A receiver that plays a timeline in virtual time: plug-ins, removals, input reports, read errors
// and arbitrary actions (such as the user changing the button setting), and records every output
// report. Waiting for a report jumps the clock to the next event that ends the wait.
class FakeHidAccess final : public SLHidAccess {
  public:
    struct Sent {
        Us at;
        int slot;
        uint8_t modeByte;
    };

    FakeHidAccess(VirtualThreadClock& clock, SLInputState& state) : clock_(clock), state_(state) {
        clock_.duringPause = [this](Us duration) { return pause(duration); };
    }

    void plugAt(Us at, int interfaces = 1);
    void unplugAt(Us at);
    // The last of the receiver's interfaces goes away, the others stay.
    void unplugInterfaceAt(Us at);
    void reportAt(Us at, int slot = 0);
    void readErrorAt(Us at);
    void doAt(Us at, std::function<void()> action);

    int failingOpens = 0;
    std::vector<Sent> sent;

    bool openReceiverMatching(const std::vector<UsbId>& ids, int32_t, int32_t) override;
    std::vector<UsbId> matchedIds;
    int countReceivers() override;
    SLRawReceive receiveRawReport(int slotIndex, uint8_t* buffer, int32_t length, int32_t timeoutMs) override;
    int32_t sendOutputReport(int slotIndex, const uint8_t* bytes, int32_t length) override;

  private:
    enum class Kind { Plug, Unplug, UnplugInterface, Report, ReadError, Action };
    struct Event {
        Kind kind;
        int value = 0;
        std::function<void()> action;
    };
    // Applies one event; true when it ends a wait.
    bool apply(const Event& event);
    // Plays the timeline through the pause; false when slot 0 went away meanwhile.
    bool pause(Us duration);
    void add(Us at, Event event);

    VirtualThreadClock& clock_;
    SLInputState& state_;
    std::multimap<Us, Event> timeline_;
    int slots_ = 0;
    std::map<int, int> pending_;
    bool readError_ = false;
};
