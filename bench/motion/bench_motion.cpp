// Pointing quality and speed of our motion engine beside the npm package "ahrs" (Madgwick), on
// the same simulated hands at 200 samples per second. Prints one table and a closing line
// "motion goals: N of M met" followed by the misses.
//
// Every hand is played under three conditions: exact (no noise, no bias: any error is the
// engine's own), cold (gyro noise 0.002 rad/s, bias (0.01, -0.01, 0.01) rad/s, accelerometer
// noise 0.005 g) and warm (the same after 60 s lying still). Noisy conditions run 25 draws and
// report the median and the 90th percentile. The floor column is what the gyroscope's noise alone
// leaves to a filter that knew the true bias and the true orientation at the start (warm's draws;
// over a minute the accelerometer, which it ignores, does better for the tilt); floor+g is that
// filter with the accelerometer fused as a perfect witness of gravity. ahrs gives an orientation
// only; both orientations go through the same pointing model, so the table compares what a user would see.
// Without node or the package its column says n/a; nan where its orientation turned NaN.
#include "HandSimulator.h"
#include "MotionBenchHands.h"
#include "motion/MotionEngine.h"
#include "motion/PointingModel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using handsim::Sample;
using motion::PointingModel;
using motion::Vec3;

constexpr int kDraws = 25;

Positions runOurs(const Marked& m) {
    motion::MotionEngine engine(200, defaultCalibration());
    Positions out;
    out.at.reserve(m.samples.size());
    for (size_t i = 0; i < m.samples.size(); ++i) {
        if (i == m.recenterAt)
            engine.recenter();
        const Sample& s = m.samples[i];
        out.at.push_back(engine.process(s.counter, s.accel.data(), s.gyro.data()).position);
    }
    return out;
}

Vec3 quaternionForward(double w, double x, double y, double z) {
    motion::Quat q{static_cast<float>(w), static_cast<float>(x), static_cast<float>(y),
                   static_cast<float>(z)};
    return q.forward();
}

// Once node or the package fails, the column says n/a for the rest of the run.
bool ahrsWorks = true;

// Madgwick's step divides by the length of its gradient, which is zero when the force is
// exactly gravity as the orientation expects: without noise its quaternion turns NaN. That is
// counted apart (nan), not taken for a missing package.
std::optional<Positions> runAhrs(const Marked& m, double& nsPerSample, bool& notANumber) {
    const char* runner = std::getenv("AHRS_RUNNER");
    if (!ahrsWorks || runner == nullptr || std::getenv("AHRS_MODULES") == nullptr)
        return std::nullopt;
    const motion::Calibration c = defaultCalibration();
    const std::string in = "/tmp/stagelume-bench-motion.in", out = "/tmp/stagelume-bench-motion.out";
    {
        std::ofstream file(in);
        for (const Sample& s : m.samples) {
            const Vec3 g = c.gyro(s.gyro.data()), a = c.accel(s.accel.data());
            file << g.x << ' ' << g.y << ' ' << g.z << ' ' << a.x << ' ' << a.y << ' ' << a.z << '\n';
        }
    }
    const std::string command = std::string("node ") + runner + " " + in + " " + out + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "ahrs runner failed (node or the npm package ahrs missing): no ahrs column\n");
        ahrsWorks = false;
        return std::nullopt;
    }
    std::ifstream file(out);
    file >> nsPerSample;
    std::vector<Vec3> forwards;
    std::string w, x, y, z; // strtod reads "NaN", operator>> does not
    while (file >> w >> x >> y >> z) {
        const double q[4] = {std::strtod(w.c_str(), nullptr), std::strtod(x.c_str(), nullptr),
                             std::strtod(y.c_str(), nullptr), std::strtod(z.c_str(), nullptr)};
        notANumber = notANumber || !std::isfinite(q[0] + q[1] + q[2] + q[3]);
        forwards.push_back(quaternionForward(q[0], q[1], q[2], q[3]));
    }
    std::remove(in.c_str());
    std::remove(out.c_str());
    if (notANumber || forwards.size() != m.samples.size())
        return std::nullopt;
    return pointAll(m, [&](size_t i) { return forwards[i]; });
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double at = p * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(at);
    const size_t above = std::min(values.size() - 1, below + 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

struct Figures {
    double median = 0, p90 = 0;
    std::optional<double> ahrsMedian;
    double floorMedian = 0;        // the gyroscope-only floor, noisy conditions
    double gravityFloorMedian = 0; // the same with the accelerometer
    bool ahrsNaN = false;          // its orientation turned NaN in some draw
};

Figures play(const Hand& hand, const Condition& condition, bool withAhrs, double& ahrsNs) {
    const int draws = condition.noisy ? kDraws : 1;
    std::vector<double> ours, theirs, floors, gravityFloors;
    bool ahrsNaN = false;
    for (int draw = 0; draw < draws; ++draw) {
        const Marked m = makeMarked(hand, condition, static_cast<uint32_t>(1000 + 37 * draw));
        const Positions truth = pointAll(m, [&](size_t i) { return trueForward(m.samples[i].truth); });
        ours.push_back(hand.measure(m, runOurs(m), truth));
        if (condition.noisy) {
            floors.push_back(hand.measure(m, gyroOnlyFromTruth(m), truth));
            gravityFloors.push_back(hand.measure(m, trueBiasWithGravity(m), truth));
        }
        if (withAhrs) {
            double ns = -1;
            if (const auto positions = runAhrs(m, ns, ahrsNaN)) {
                theirs.push_back(hand.measure(m, *positions, truth));
                ahrsNs = ns > 0 ? ns : ahrsNs;
            }
        }
    }
    Figures f{percentile(ours, 0.5), percentile(ours, 0.9), std::nullopt,
              floors.empty() ? 0.0 : percentile(floors, 0.5),
              gravityFloors.empty() ? 0.0 : percentile(gravityFloors, 0.5)};
    if (!theirs.empty())
        f.ahrsMedian = percentile(theirs, 0.5);
    f.ahrsNaN = ahrsNaN;
    return f;
}

// Raw counts to a pointer position, the fastest of many passes: this shared machine's other
// tenants only ever add time.
double nanosecondsPerSample(int passes = 50) {
    handsim::Settings settings;
    settings.bias = {0.01, -0.01, 0.01};
    settings.gyroNoise = 0.002;
    settings.accelNoise = 0.005;
    handsim::HandSimulator h(settings);
    std::vector<Sample> samples = h.rest(2.0);
    for (int k = 0; k < 10; ++k) {
        auto more = h.aim(k % 2 ? -10 : 10, k % 3 - 1, 1.0);
        samples.insert(samples.end(), more.begin(), more.end());
    }
    motion::MotionEngine engine(201, defaultCalibration());
    volatile double sink = 0; // keeps the work from being optimised away
    double best = 1e300;
    for (int pass = 0; pass < passes; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        for (const Sample& s : samples)
            sink = sink + engine.process(s.counter, s.accel.data(), s.gyro.data()).position.x;
        const double ns =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, ns / static_cast<double>(samples.size()));
    }
    return best;
}

std::string figure(double value, int decimals = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    // --speed: only the timing, a few passes (for callgrind: instructions per sample are steady
    // where the time is not).
    if (argc > 1 && std::string(argv[1]) == "--speed") {
        std::printf("raw counts -> pointer: %.1f ns per sample\n", nanosecondsPerSample(5));
        return 0;
    }
    std::printf("Motion engine beside ahrs 1.3.3 (Madgwick, beta 0.4), units of the 5120 x 3200 space.\n"
                "exact: no noise, no bias. cold/warm: gyro noise 0.002 rad/s, bias (0.01, -0.01, 0.01)\n"
                "rad/s, accel noise 0.005 g; warm after 60 s still; median (p90) over %d draws.\n\n",
                kDraws);
    std::printf("%-40s %-8s | %-7s %-7s | %-13s %-7s | %-13s %-7s | %-6s %-7s\n", "measure", "goal", "exact",
                "ahrs", "cold (p90)", "ahrs", "warm (p90)", "ahrs", "floor", "floor+g");
    std::vector<std::string> misses;
    int goals = 0;
    double ahrsNs = -1;
    const bool withAhrs = std::getenv("AHRS_RUNNER") != nullptr;
    for (const Hand& hand : hands()) {
        std::printf("%-40s %-8s |", hand.name, hand.goalText);
        double floor = 0, gravityFloor = 0;
        for (const Condition& condition : conditions()) {
            const Figures f = play(hand, condition, withAhrs, ahrsNs);
            if (condition.noisy)
                floor = f.floorMedian, gravityFloor = f.gravityFloorMedian;
            const std::string ahrs = f.ahrsNaN ? "nan" : f.ahrsMedian ? figure(*f.ahrsMedian) : "n/a";
            if (condition.noisy)
                std::printf(" %-13s %-7s |", (figure(f.median) + " (" + figure(f.p90) + ")").c_str(),
                            ahrs.c_str());
            else
                std::printf(" %-7s %-7s |", figure(f.median, 2).c_str(), ahrs.c_str());
            const double goal = condition.noisy ? hand.goal : hand.exactGoal;
            if (goal >= 0) {
                ++goals;
                if (f.median > goal)
                    misses.push_back(std::string(hand.name) + " " + condition.name + ": " +
                                     figure(f.median, 2) + " > " + figure(goal));
            }
        }
        std::printf(" %-6s %-7s\n", figure(floor).c_str(), figure(gravityFloor).c_str());
    }
    const double learned = biasErrorAfterOneSecond();
    ++goals;
    if (learned > kBiasGoal)
        misses.push_back("bias after 1 s of rest: " + figure(learned) + " mrad/s > " + figure(kBiasGoal));
    std::printf("%-40s %-8s | %-7s\n", "bias error after 1 s of rest (mrad/s)",
                ("<= " + figure(kBiasGoal)).c_str(), figure(learned).c_str());
    ++goals;
    const bool centred = recenterLandsOnCentre();
    if (!centred)
        misses.push_back("recentre does not land on the centre");
    std::printf("%-40s %-8s | %-7s\n", "recentre lands on the centre next sample", "yes",
                centred ? "yes" : "NO");
    const double ns = nanosecondsPerSample();
    ++goals;
    if (ns > kNanosecondsGoal)
        misses.push_back("time per sample: " + figure(ns) + " ns > " + figure(kNanosecondsGoal));
    std::printf("%-40s %-8s | %-7s %-7s\n", "raw counts -> pointer (ns per sample)",
                ("<= " + figure(kNanosecondsGoal)).c_str(), figure(ns).c_str(),
                ahrsNs > 0 ? (figure(ahrsNs) + " (filter only)").c_str() : "n/a");
    std::printf("\nmotion goals: %d of %d met\n", goals - static_cast<int>(misses.size()), goals);
    for (const std::string& miss : misses)
        std::printf("  missed: %s\n", miss.c_str());
    return 0;
}
