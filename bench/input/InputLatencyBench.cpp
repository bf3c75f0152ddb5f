// The input side under a presenter that reports at 1 kHz for 10 s: a virtual receiver writes
// firmware reports numbered in their info value; the app's receiver thread, report queue, motion
// thread and event bridge carry them to the main thread. Prints the records lost and the latency
// from the write to the main-thread delivery.
#include "VirtualPresenter.h"
#include "input/SLEventBridge.h"
#include "input/SLHidManager.h"
#include "input/SLMotionProcessingThread.h"
#include "input/SLPausingThreadClock.h"
#include "input/SLReceiverInputThread.h"
#include "platform/hid/VirtualReceiverBackend.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {
constexpr int kRate = 1000; // reports per second
constexpr int kSeconds = 10;
constexpr int kReports = kRate * kSeconds;
constexpr uint64_t kFirstNumber = 1000; // above any battery level

SLVirtualReceiver::Report numberedReport(uint64_t number) {
    std::string text(8, '\0');
    for (int i = 0; i < 8; ++i)
        text[static_cast<size_t>(i)] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return SLVirtualReceiver::makeFirmwareReport(1, text);
}

// How late this machine wakes a thread that sleeps 1 ms: the floor under every figure below,
// since a report crosses three sleeping threads on its way.
std::vector<double> wakeUpLateness(std::chrono::seconds duration) {
    std::vector<double> late;
    for (const auto end = Clock::now() + duration; Clock::now() < end;) {
        const auto before = Clock::now();
        std::this_thread::sleep_for(1ms);
        late.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before - 1ms).count());
    }
    return late;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::vector<double> lateness = wakeUpLateness(5s);
    QTemporaryDir folder;
    const std::string directory = folder.path().toStdString();

    SLReportQueue queue;
    queue.initialise();
    SLInputState state;
    state.buttonModeFlag = 1;
    std::vector<std::unique_ptr<HidBackend>> backends;
    backends.push_back(std::make_unique<VirtualReceiverBackend>(directory));
    SLHidManager hid(std::move(backends), queue, state);
    SLPausingThreadClock clock(hid);

    std::vector<Clock::time_point> written(kReports), delivered(kReports), handed(kReports);
    std::vector<char> seen(kReports, 0);
    SLHIDCallback callback = SLEventBridge::makeCallback([&](const SLZodivozuzEvent& event) {
        const auto now = Clock::now();
        if (event.info < kFirstNumber || event.info >= kFirstNumber + kReports)
            return;
        const size_t index = event.info - kFirstNumber;
        if (!seen[index]) {
            seen[index] = 1;
            delivered[index] = now;
        }
    });
    const SLHIDCallback send = [&](const SLZodivozuzEvent& e) {
        if (e.info >= kFirstNumber && e.info < kFirstNumber + kReports)
            handed[e.info - kFirstNumber] = Clock::now();
        callback(e);
    };
    SLReceiverInputThread receiver(hid, clock, state, send, {{0x1209, 0x5A5D}});
    SLMotionProcessingThread motion(queue, state, send, nullptr);
    std::thread receiverThread([&] { receiver.run(); });
    std::thread motionThread([&] { motion.run(); });

    std::atomic<int> sent{0};
    std::atomic<bool> announced{false};
    std::vector<double> sendTimes; // presenter thread, read after it ends
    std::thread presenterThread([&] {
        VirtualPresenter presenter(directory, "bench");
        presenter.plug();
        // Measure the steady state: the receiver is announced three times, each with a mode report
        // broadcast to 256 slot indexes, before it settles; reports sent meanwhile wait out the
        // broadcasts' pauses.
        announced = presenter.waitForModeReports(3, 5s);
        presenter.pump(1s);
        const auto start = Clock::now() + 50ms;
        for (int i = 0; i < kReports; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(1000000 / kRate) * i);
            // The report counts as written once the socket took it, as a hidraw report once it sits
            // in the kernel's buffer; the time the send itself took is shown apart.
            const auto before = Clock::now();
            sent += presenter.send(numberedReport(kFirstNumber + static_cast<uint64_t>(i))) ? 1 : 0;
            written[static_cast<size_t>(i)] = Clock::now();
            sendTimes.push_back(
                std::chrono::duration<double, std::milli>(written[static_cast<size_t>(i)] - before).count());
            if (i % 100 == 0)
                presenter.pump(0ms); // take in any mode report
        }
        presenter.pump(1s); // let the last reports arrive before unplugging
        QMetaObject::invokeMethod(
            &app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    app.exec();

    presenterThread.join();
    receiver.requestStop();
    hid.wake();
    receiverThread.join();
    queue.close();
    motionThread.join();

    std::vector<double> latencies;
    for (int i = 0; i < kReports; ++i) {
        if (seen[static_cast<size_t>(i)])
            latencies.push_back(std::chrono::duration<double, std::milli>(delivered[static_cast<size_t>(i)] -
                                                                          written[static_cast<size_t>(i)])
                                    .count());
    }
    // Where the time goes: up to the motion thread's hand-off (receiver thread, its pacing pause,
    // the queue), and from there to the main thread.
    std::vector<double> toMotion, toMain;
    for (int i = 0; i < kReports; ++i) {
        if (!seen[static_cast<size_t>(i)])
            continue;
        const auto index = static_cast<size_t>(i);
        toMotion.push_back(std::chrono::duration<double, std::milli>(handed[index] - written[index]).count());
        toMain.push_back(std::chrono::duration<double, std::milli>(delivered[index] - handed[index]).count());
    }
    std::printf("Input side at %d reports/s for %d s (virtual receiver, announced: %s)\n", kRate, kSeconds,
                announced ? "yes" : "no");
    std::printf("| %-28s | %10s |\n", "figure", "value");
    std::printf("|------------------------------|------------|\n");
    std::printf("| %-28s | %10d |\n", "reports written", sent.load());
    std::printf("| %-28s | %10zu |\n", "records delivered", latencies.size());
    std::printf("| %-28s | %10d |\n", "records lost (goal 0)",
                sent.load() - static_cast<int>(latencies.size()));
    std::printf("| %-28s | %10.2f |\n", "latency p50 (ms)", percentile(latencies, 0.50));
    std::printf("| %-28s | %10.2f |\n", "latency p90 (ms)", percentile(latencies, 0.90));
    std::printf("| %-28s | %10.2f |\n", "latency p99 (ms, goal <= 7)", percentile(latencies, 0.99));
    std::printf("| %-28s | %10.2f |\n", "latency max (ms)", percentile(latencies, 1.0));
    std::printf("| %-28s | %10.2f |\n", "to motion thread, p99 (ms)", percentile(toMotion, 0.99));
    std::printf("| %-28s | %10.2f |\n", "motion to main, p99 (ms)", percentile(toMain, 0.99));
    std::printf("| %-28s | %10.2f |\n", "send call took, max (ms)", percentile(sendTimes, 1.0));
    std::printf("| %-28s | %10.2f |\n", "1 ms sleep, late by p99 (ms)", percentile(lateness, 0.99));
    std::printf("| %-28s | %10.2f |\n", "1 ms sleep, late by max (ms)", percentile(lateness, 1.0));
    return 0;
}
