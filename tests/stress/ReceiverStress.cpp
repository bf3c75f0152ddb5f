// stress_receiver [SECONDS]: both input threads on a virtual receiver that sends 1,000 reports a
// second and is unplugged and plugged in again every second, for SECONDS (60). Each report is a
// firmware report carrying its sequence number, so every record that reaches the interpreter
// shows up as one event. Checks, per plug: the receiver is announced with its mode report, every
// report sent while connected arrives, the unplug is told ("nothing inserted") with the state
// cleared; over the run, the resident memory stays flat. Prints a table; exit status 1 when a
// check failed.
#include "VirtualPresenter.h"
#include "input/SLHidManager.h"
#include "input/SLMotionProcessingThread.h"
#include "input/SLPausingThreadClock.h"
#include "input/SLReceiverInputThread.h"
#include "platform/hid/VirtualReceiverBackend.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>

using namespace std::chrono_literals;
using namespace SLVirtualReceiver;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kReportPeriod = 1ms;
constexpr auto kPlugPeriod = 1s;
// The top byte of every sequence number, so that no other info value reads as one.
constexpr uint64_t kMarker = 0x5A;

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// What the input threads told, from both threads.
struct Events {
    std::mutex mutex;
    std::set<uint64_t> sequence; // firmware reports that arrived
    int announced = 0;
    int nothingInserted = 0;

    void take(const SLZodivozuzEvent& event) {
        std::lock_guard<std::mutex> lock(mutex);
        if (event.dongleInsert == 0)
            ++nothingInserted;
        else if (event.pairState == 0)
            ++announced;
        // The pair state may still read 0 on the first reports after a plug: the marker tells.
        if ((event.info >> 56) == kMarker)
            sequence.insert(event.info);
    }
    template <typename Read> auto read(Read reader) {
        std::lock_guard<std::mutex> lock(mutex);
        return reader(*this);
    }
};

Report sequenceReport(uint64_t number) {
    std::string text(8, '\0');
    for (int i = 0; i < 8; ++i)
        text[static_cast<size_t>(i)] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return makeFirmwareReport(1, text);
}

template <typename Done> bool waitFor(Done done, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!done() && Clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return done();
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    QTemporaryDir folder;
    const std::string directory = folder.path().toStdString();
    SLReportQueue queue;
    queue.initialise();
    SLInputState state;
    std::vector<std::unique_ptr<HidBackend>> backends;
    backends.push_back(std::make_unique<VirtualReceiverBackend>(directory));
    SLHidManager hid(std::move(backends), queue, state);
    SLPausingThreadClock clock(hid);
    Events events;
    const SLHIDCallback send = [&events](const SLZodivozuzEvent& event) { events.take(event); };
    SLReceiverInputThread receiver(hid, clock, state, send, {{0x1209, 0x5A5D}});
    SLMotionProcessingThread motion(queue, state, send, nullptr);
    std::thread receiverThread([&] { receiver.run(); });
    std::thread motionThread([&] { motion.run(); });

    uint64_t next = (kMarker << 56) + 1;
    long sent = 0, lost = 0, unannounced = 0, untold = 0, wrongState = 0;
    long rssAfterWarmUp = 0;
    const int cycles = seconds;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const auto cycleEnd = Clock::now() + kPlugPeriod;
        VirtualPresenter presenter(directory, "stress");
        const int announcedBefore = events.read([](Events& e) { return e.announced; });
        if (!presenter.plug() || !presenter.waitForModeReports(1, 3s) ||
            !waitFor([&] { return events.read([](Events& e) { return e.announced; }) > announcedBefore; },
                     3s)) {
            ++unannounced;
            continue;
        }
        if (state.dongleInserted.load() != 1 || state.hotButtonState.load() != 0 ||
            state.pointerButtonState.load() != 0)
            ++wrongState;
        std::vector<uint64_t> thisCycle;
        for (auto at = Clock::now(); at + kReportPeriod < cycleEnd; at += kReportPeriod) {
            std::this_thread::sleep_until(at);
            if (presenter.send(sequenceReport(next)))
                thisCycle.push_back(next);
            ++next;
            presenter.pump(0ms);
        }
        sent += static_cast<long>(thisCycle.size());
        // Everything sent while connected reaches the interpreter, unplug or not.
        waitFor(
            [&] { return events.read([&](Events& e) { return e.sequence.count(thisCycle.back()) == 1; }); },
            3s);
        presenter.unplug();
        const int toldBefore = events.read([](Events& e) { return e.nothingInserted; });
        if (!waitFor([&] { return events.read([](Events& e) { return e.nothingInserted; }) > toldBefore; },
                     3s))
            ++untold;
        if (state.dongleInserted.load() != 0 || state.pairState.load() != 0)
            ++wrongState;
        lost += events.read([&](Events& e) {
            long missing = 0;
            for (uint64_t number : thisCycle)
                missing += e.sequence.count(number) == 0 ? 1 : 0;
            e.sequence.clear();
            return missing;
        });
        if (cycle == std::min(4, cycles - 1))
            rssAfterWarmUp = residentKilobytes();
    }
    const long rssAtEnd = residentKilobytes();

    receiver.requestStop();
    hid.wake();
    receiverThread.join();
    queue.close();
    motionThread.join();

    const bool flat = rssAtEnd - rssAfterWarmUp <= std::max(2048L, rssAfterWarmUp / 20);
    std::printf("| figure | value |\n|---|---|\n");
    std::printf("| plug cycles | %d |\n| reports sent while connected | %ld |\n", cycles, sent);
    std::printf("| records lost | %ld |\n| plugs not announced with mode report | %ld |\n", lost,
                unannounced);
    std::printf("| unplugs not told | %ld |\n| wrong state after plug or unplug | %ld |\n", untold,
                wrongState);
    std::printf("| RSS after 5 cycles / at end (kB) | %ld / %ld |\n", rssAfterWarmUp, rssAtEnd);
    const bool ok = lost == 0 && unannounced == 0 && untold == 0 && wrongState == 0 && flat;
    std::printf("%s\n", ok ? "stress: passed" : "stress: FAILED");
    return ok ? 0 : 1;
}
