// Pointing quality and speed of our motion engine beside the npm package "ahrs" (Madgwick), on
// the same simulated hands (fixed seeds, 200 samples per second). Prints one table.
//
// ahrs gives an orientation only; both orientations go through the same pointing model, so the
// table compares what a user would see. Without node or the package, its column says so.
#include "HandSimulator.h"
#include "motion/MotionEngine.h"
#include "motion/PointingModel.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using handsim::Sample;
using motion::PointingModel;
using motion::Vec3;

struct Marked {
    std::vector<Sample> samples;
    size_t recenterAt = 0; // index of the first sample after the recentre
    size_t measureFrom = 0, measureTo = 0;
};

struct Positions {
    std::vector<PointingModel::Position> at;
};

Vec3 trueForward(const handsim::Pose& p) {
    return {static_cast<float>(std::cos(p.up) * std::cos(p.right)),
            static_cast<float>(-std::cos(p.up) * std::sin(p.right)), static_cast<float>(std::sin(p.up))};
}

Vec3 quaternionForward(double w, double x, double y, double z) {
    motion::Quat q{static_cast<float>(w), static_cast<float>(x), static_cast<float>(y),
                   static_cast<float>(z)};
    return q.forward();
}

Positions pointAll(const Marked& m, const std::function<Vec3(size_t)>& forward) {
    PointingModel model;
    Positions out;
    for (size_t i = 0; i < m.samples.size(); ++i) {
        if (i == m.recenterAt)
            model.recenter(forward(i));
        out.at.push_back(model.update(forward(i)));
    }
    return out;
}

motion::Calibration defaultCalibration() {
    uint8_t table[272];
    motion::writeDefaultCalibration(table);
    return *motion::Calibration::decode(table, sizeof table);
}

Positions runOurs(const Marked& m) {
    motion::MotionEngine engine(200, defaultCalibration());
    Positions out;
    for (size_t i = 0; i < m.samples.size(); ++i) {
        if (i == m.recenterAt)
            engine.recenter();
        const Sample& s = m.samples[i];
        out.at.push_back(engine.process(s.counter, s.accel.data(), s.gyro.data()).position);
    }
    return out;
}

std::optional<Positions> runAhrs(const Marked& m, const std::string& name, double& nsPerSample) {
    const char* runner = std::getenv("AHRS_RUNNER");
    if (runner == nullptr || std::getenv("AHRS_MODULES") == nullptr)
        return std::nullopt;
    const motion::Calibration c = defaultCalibration();
    const std::string in = "/tmp/stagelume-bench-" + name + ".in",
                      out = "/tmp/stagelume-bench-" + name + ".out";
    {
        std::ofstream file(in);
        for (const Sample& s : m.samples) {
            const Vec3 g = c.gyro(s.gyro.data()), a = c.accel(s.accel.data());
            file << g.x << ' ' << g.y << ' ' << g.z << ' ' << a.x << ' ' << a.y << ' ' << a.z << '\n';
        }
    }
    const std::string command = std::string("node ") + runner + " " + in + " " + out;
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    std::ifstream file(out);
    file >> nsPerSample;
    std::vector<Vec3> forwards;
    double w, x, y, z;
    while (file >> w >> x >> y >> z)
        forwards.push_back(quaternionForward(w, x, y, z));
    std::remove(in.c_str());
    std::remove(out.c_str());
    if (forwards.size() != m.samples.size())
        return std::nullopt;
    return pointAll(m, [&](size_t i) { return forwards[i]; });
}

double distance(PointingModel::Position a, PointingModel::Position b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

handsim::Settings hand(double noise, uint32_t seed) {
    handsim::Settings s;
    s.bias = {0.01, -0.01, 0.01};
    s.gyroNoise = noise;
    s.accelNoise = 0.005;
    s.seed = seed;
    return s;
}

void append(Marked& m, const std::vector<Sample>& more) {
    m.samples.insert(m.samples.end(), more.begin(), more.end());
}

// Each scenario: a hand, and a measure over the positions against the truth's.
struct Scenario {
    const char* name;
    const char* goal;
    std::function<Marked(double noise)> make;
    std::function<double(const Marked&, const Positions&, const Positions& truth)> measure;
};

// Three seconds to learn the bias, then a minute on the table.
Marked restingMinute(double noise) {
    handsim::HandSimulator h(hand(noise, 22));
    Marked m;
    append(m, h.rest(3.0));
    m.recenterAt = m.samples.size();
    m.measureFrom = m.samples.size();
    append(m, h.rest(60.0));
    return m;
}

// How far the pointer strayed, across or up/down, from where the measure began.
double largestMove(const Marked& m, const Positions& p, bool across) {
    double worst = 0;
    for (size_t i = m.measureFrom; i < m.samples.size(); ++i) {
        const auto& from = p.at[m.measureFrom];
        worst = std::max(worst, std::abs(across ? double(p.at[i].x - from.x) : double(p.at[i].y - from.y)));
    }
    return worst;
}

std::vector<Scenario> scenarios() {
    return {
        {"pointing error after 5 s with bias", "<= 30",
         [](double noise) {
             handsim::HandSimulator h(hand(noise, 21));
             Marked m;
             append(m, h.rest(1.0));
             m.recenterAt = m.samples.size();
             append(m, h.aim(10, 5, 1.0));
             append(m, h.aim(-8, -3, 1.2));
             append(m, h.aim(4, 2, 0.8));
             append(m, h.rest(1.0));
             return m;
         },
         [](const Marked& m, const Positions& p, const Positions& t) {
             return distance(p.at[m.samples.size() - 1], t.at[m.samples.size() - 1]);
         }},
        {"drift across over 60 s rest (units/min)", "<= 40", restingMinute,
         [](const Marked& m, const Positions& p, const Positions&) { return largestMove(m, p, true); }},
        {"drift up/down over 60 s rest (units/min)", "<= 5", restingMinute,
         [](const Marked& m, const Positions& p, const Positions&) { return largestMove(m, p, false); }},
        {"jitter at rest (units RMS)", "<= 1",
         [](double noise) {
             handsim::HandSimulator h(hand(noise, 23));
             Marked m;
             append(m, h.rest(3.0));
             m.recenterAt = m.samples.size();
             m.measureFrom = m.samples.size() + 200;
             append(m, h.rest(10.0));
             return m;
         },
         [](const Marked& m, const Positions& p, const Positions&) {
             double mx = 0, my = 0, n = 0;
             for (size_t i = m.measureFrom; i < m.samples.size(); ++i, ++n)
                 mx += p.at[i].x, my += p.at[i].y;
             mx /= n, my /= n;
             double sum = 0;
             for (size_t i = m.measureFrom; i < m.samples.size(); ++i)
                 sum += std::pow(p.at[i].x - mx, 2) + std::pow(p.at[i].y - my, 2);
             return std::sqrt(sum / n);
         }},
        {"wrist roll +-90 deg at fixed aim (units)", "<= 8",
         [](double noise) {
             handsim::HandSimulator h(hand(noise, 24));
             Marked m;
             append(m, h.rest(3.0));
             m.recenterAt = m.samples.size();
             append(m, h.aim(5, 3, 0.5));
             append(m, h.rest(0.3));
             m.measureFrom = m.samples.size();
             append(m, h.roll(90, 0.6));
             append(m, h.roll(-90, 1.0));
             append(m, h.roll(0, 0.6));
             return m;
         },
         [](const Marked& m, const Positions& p, const Positions&) {
             double worst = 0;
             for (size_t i = m.measureFrom; i < m.samples.size(); ++i)
                 worst = std::max(worst, distance(p.at[i], p.at[m.measureFrom - 1]));
             return worst;
         }},
        {"slow sweep 20 deg over 4 s (units RMS)", "<= 3",
         [](double noise) {
             handsim::HandSimulator h(hand(noise, 25));
             Marked m;
             append(m, h.rest(3.0));
             m.recenterAt = m.samples.size();
             m.measureFrom = m.samples.size();
             append(m, h.aim(20, 4, 4.0));
             return m;
         },
         [](const Marked& m, const Positions& p, const Positions& t) {
             double sum = 0, n = 0;
             for (size_t i = m.measureFrom; i < m.samples.size(); ++i, ++n)
                 sum += std::pow(distance(p.at[i], t.at[i]), 2);
             return std::sqrt(sum / n);
         }},
    };
}

double nanosecondsPerSample(bool filterOnly) {
    handsim::HandSimulator h(hand(0.01, 30));
    std::vector<Sample> samples = h.rest(2.0);
    for (int k = 0; k < 10; ++k) {
        auto more = h.aim(k % 2 ? -10 : 10, k % 3 - 1, 1.0);
        samples.insert(samples.end(), more.begin(), more.end());
    }
    const motion::Calibration c = defaultCalibration();
    motion::MotionEngine engine(201, c);
    motion::OrientationFilter filter(c.filter);
    std::vector<std::pair<Vec3, Vec3>> physical;
    for (const Sample& s : samples)
        physical.push_back({c.gyro(s.gyro.data()), c.accel(s.accel.data())});
    // The fastest of many passes: this shared machine's other tenants only ever add time.
    const int passes = 50;
    // Kept so the optimiser cannot drop the work.
    volatile double sink = 0;
    double best = 1e300;
    for (int p = 0; p < passes; ++p) {
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < samples.size(); ++i) {
            if (filterOnly) {
                filter.update(physical[i].first, physical[i].second, 0.005f);
                sink = sink + filter.orientation().w;
            } else {
                const Sample& s = samples[i];
                sink = sink + engine.process(s.counter, s.accel.data(), s.gyro.data()).position.x;
            }
        }
        const double ns =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, ns / static_cast<double>(samples.size()));
    }
    return best;
}

bool recenterLandsOnCentre() {
    handsim::HandSimulator h(hand(0.01, 31));
    motion::MotionEngine engine(202, defaultCalibration());
    auto feed = [&](const std::vector<Sample>& v) {
        PointingModel::Position last{};
        for (const Sample& s : v)
            last = engine.process(s.counter, s.accel.data(), s.gyro.data()).position;
        return last;
    };
    feed(h.rest(1.0));
    feed(h.aim(-14, 7, 0.6));
    engine.recenter();
    const auto next = feed(h.rest(0.005));
    return next.x == 2560 && next.y == 1600;
}

} // namespace

int main() {
    const double noises[] = {0.01, 0.002};
    std::printf(
        "Motion engine beside ahrs 1.3.3 (Madgwick, beta 0.4); 200 Hz; bias (0.01, -0.01, 0.01) rad/s;\n"
        "accelerometer noise 0.005 g; gyro noise 0.01 rad/s (as stated) and 0.002 rad/s (a MEMS gyro).\n\n");
    std::printf("%-44s %-7s | %-10s %-10s | %-10s %-10s\n", "measure", "goal", "ours .01", "ahrs .01",
                "ours .002", "ahrs .002");
    double ahrsNs = -1;
    int scenarioIndex = 0;
    for (const Scenario& s : scenarios()) {
        std::printf("%-44s %-7s |", s.name, s.goal);
        for (double noise : noises) {
            const Marked m = s.make(noise);
            const Positions truth = pointAll(m, [&](size_t i) { return trueForward(m.samples[i].truth); });
            const Positions ours = runOurs(m);
            double ns = -1;
            const auto theirs = runAhrs(m, std::to_string(scenarioIndex) + "-" + std::to_string(noise), ns);
            if (ns > 0)
                ahrsNs = ns;
            std::printf(" %-10.1f", s.measure(m, ours, truth));
            if (theirs)
                std::printf(" %-10.1f", s.measure(m, *theirs, truth));
            else
                std::printf(" %-10s", "n/a");
            std::printf(noise == noises[0] ? " |" : "\n");
        }
        ++scenarioIndex;
    }
    std::printf("%-44s %-7s | %-10s\n", "recentre lands on the centre next sample", "yes",
                recenterLandsOnCentre() ? "yes" : "NO");
    std::printf("%-44s %-7s | %-10.1f", "time per sample, filter (ns, best pass)", "<= 100",
                nanosecondsPerSample(true));
    if (ahrsNs > 0)
        std::printf(" %-10.1f\n", ahrsNs);
    else
        std::printf(" %-10s\n", "n/a");
    std::printf("%-44s %-7s | %-10.1f\n", "time per sample, + pointing (ns, best)", "",
                nanosecondsPerSample(false));
    return 0;
}
