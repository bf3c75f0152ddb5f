// The motion pipeline over a long session: the receiver reports the sensor's identity again and
// again (every reconnection does), and the remote rests and moves. Prints memory and the time per
// sample as identity statuses pile up, and the slowest sample when the remote starts to move
// after a rest (the moment the learned bias is written down).
#include "HandSimulator.h"
#include "input/SLInputState.h"
#include "input/SLMotionSensor.h"
#include "motion/BiasStore.h"
#include "motion/BiasWriter.h"
#include "motion/FmeDevice.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

namespace {

SLReportRecord motionRecord(const handsim::Sample& sample, uint8_t identity) {
    SLReportRecord record;
    record.type = SLReportRecord::Motion;
    record.identity = identity;
    const auto words = handsim::HandSimulator::reportWords(sample);
    std::copy(words.begin(), words.end(), record.w);
    return record;
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double nanosecondsPerSample(SLMotionSensor& sensor, const std::vector<handsim::Sample>& samples) {
    const auto start = Clock::now();
    for (const auto& s : samples)
        sensor.feedMotion(motionRecord(s, 3));
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
           static_cast<double>(samples.size());
}

} // namespace

int main() {
    // In the working folder rather than /tmp: the save's sync should meet a real disk.
    QTemporaryDir dcd(QDir::currentPath() + "/bench-dcd-XXXXXX");
    ::setenv("FME_DCD_PATH", dcd.path().toUtf8().constData(), 1);

    SLInputState state;
    SLMotionSensor sensor(state, nullptr);
    sensor.threadStarted();
    handsim::HandSimulator hand;
    const std::vector<handsim::Sample> sweep = hand.aim(10, 0, 1.0);

    std::printf("| identity statuses | devices held | RSS (MB) | ns per sample |\n|---|---|---|---|\n");
    int statuses = 0;
    for (const int target : {1, 1000, 10000, 100000}) {
        while (statuses < target)
            sensor.createDevice(static_cast<uint8_t>(++statuses % 200));
        nanosecondsPerSample(sensor, sweep); // warm
        std::printf("| %d | %zu | %.1f | %.0f |\n", statuses, sensor.domain()->devices.size(),
                    residentMegabytes(), nanosecondsPerSample(sensor, sweep));
    }

    // Movement after a rest: the sample that ends the rest asks for the bias to be saved.
    std::vector<double> startOfMove;
    for (int round = 0; round < 20; ++round) {
        sensor.createDevice(3);
        for (const auto& s : hand.rest(2.0))
            sensor.feedMotion(motionRecord(s, 3));
        const std::vector<handsim::Sample> move = hand.aim(5, 0, 0.1);
        double slowest = 0;
        for (const auto& s : move) {
            const auto start = Clock::now();
            sensor.feedMotion(motionRecord(s, 3));
            slowest =
                std::max(slowest, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        startOfMove.push_back(slowest);
        motion::BiasWriter::shared().flush();
    }
    std::sort(startOfMove.begin(), startOfMove.end());
    const motion::BiasStore store(3);
    const auto start = Clock::now();
    store.save({{0.01f, 0.0f, 0.0f}, 100.0f});
    const double saveMicroseconds = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    std::printf("\n| at movement start (20 rests) | µs |\n|---|---|\n");
    std::printf("| slowest sample, median | %.1f |\n| slowest sample, worst | %.1f |\n", startOfMove[10],
                startOfMove.back());
    std::printf("| one bias save with its sync (now on the writer's thread) | %.1f |\n", saveMicroseconds);
    return 0;
}
