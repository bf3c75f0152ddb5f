#include "MotionBenchHands.h"

#include "motion/MotionEngine.h"

#include <algorithm>
#include <cmath>

using handsim::HandSimulator;
using handsim::Pose;
using handsim::Sample;
using motion::PointingModel;
using motion::Vec3;

namespace {

constexpr double kPi = 3.14159265358979323846;

handsim::Settings settingsFor(const Condition& condition, uint32_t seed) {
    handsim::Settings s;
    s.seed = seed;
    if (!condition.noisy) {
        s.noise = false;
        return s;
    }
    s.bias = {0.01, -0.01, 0.01};
    s.gyroNoise = 0.002;
    s.accelNoise = 0.005;
    return s;
}

void append(Marked& m, const std::vector<Sample>& more) {
    m.samples.insert(m.samples.end(), more.begin(), more.end());
}

double distance(PointingModel::Position a, PointingModel::Position b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double atEnd(const Marked&, const Positions& p, const Positions& t) {
    return distance(p.at.back(), t.at.back());
}

double rmsFromMeasure(const Marked& m, const Positions& p, const Positions& t) {
    double sum = 0, n = 0;
    for (size_t i = m.measureFrom; i < m.samples.size(); ++i, ++n)
        sum += std::pow(distance(p.at[i], t.at[i]), 2);
    return std::sqrt(sum / n);
}

// How far the pointer strayed, across or up/down, from where the measure began.
double largestMove(const Marked& m, const Positions& p, bool across) {
    double worst = 0;
    const auto& from = p.at[m.measureFrom];
    for (size_t i = m.measureFrom; i < m.samples.size(); ++i)
        worst = std::max(worst, std::abs(across ? double(p.at[i].x - from.x) : double(p.at[i].y - from.y)));
    return worst;
}

// Three seconds to learn the bias, then a minute on the table.
void restingMinute(HandSimulator& h, Marked& m) {
    append(m, h.rest(3.0));
    m.recenterAt = m.measureFrom = m.samples.size();
    append(m, h.rest(60.0));
}

} // namespace

Vec3 trueForward(const Pose& p) {
    return {static_cast<float>(std::cos(p.up) * std::cos(p.right)),
            static_cast<float>(-std::cos(p.up) * std::sin(p.right)), static_cast<float>(std::sin(p.up))};
}

motion::Calibration defaultCalibration() {
    uint8_t table[272];
    motion::writeDefaultCalibration(table);
    return *motion::Calibration::decode(table, sizeof table);
}

Positions pointAll(const Marked& m, const std::function<Vec3(size_t)>& forward) {
    PointingModel model;
    Positions out;
    out.at.reserve(m.samples.size());
    for (size_t i = 0; i < m.samples.size(); ++i) {
        if (i == m.recenterAt)
            model.recenter(forward(i));
        out.at.push_back(model.update(forward(i)));
    }
    return out;
}

namespace {

motion::Quat turnAbout(double angle, int axis) {
    motion::Quat q{static_cast<float>(std::cos(angle / 2)), 0, 0, 0};
    const auto s = static_cast<float>(std::sin(angle / 2));
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
    return q;
}

motion::Quat product(const motion::Quat& a, const motion::Quat& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// The orientation of a pose as the engine keeps it: turned right about the vertical, up about
// the body's y axis, rolled about the forward axis (its forward() is trueForward(pose)).
motion::Quat orientationOf(const Pose& p) {
    return product(product(turnAbout(-p.right, 2), turnAbout(-p.up, 1)), turnAbout(p.roll, 0));
}

} // namespace

namespace {

// The rate less the true bias, integrated from the true orientation at the recentre (or just
// before the measure); with gravity, each force also corrects the tilt by its Kalman weight.
Positions fromTrueBias(const Marked& m, bool gravity) {
    const motion::Calibration calibration = defaultCalibration();
    const Vec3 bias{0.01f, -0.01f, 0.01f}; // as settingsFor puts it in
    const double rateNoise = 0.002, forceNoise = 0.005;
    const size_t start = std::min(m.recenterAt, m.measureFrom > 0 ? m.measureFrom - 1 : 0);
    std::vector<Vec3> forwards(m.samples.size());
    motion::Quat q = orientationOf(m.samples[start].truth);
    double tiltVariance = 0; // rad^2 per horizontal axis
    for (size_t i = 0; i < m.samples.size(); ++i) {
        if (i <= start) {
            forwards[i] = trueForward(m.samples[i].truth);
            continue;
        }
        const auto dt = static_cast<float>(m.samples[i].time - m.samples[i - 1].time);
        q.rotateBy((calibration.gyro(m.samples[i].gyro.data()) - bias) * dt);
        if (gravity) {
            tiltVariance += rateNoise * rateNoise * dt * dt;
            const Vec3 force = calibration.accel(m.samples[i].accel.data());
            const double weight = tiltVariance / (tiltVariance + forceNoise * forceNoise);
            tiltVariance *= 1 - weight;
            q.rotateBy(force.cross(q.upInBody()) * static_cast<float>(weight / force.norm()));
        }
        forwards[i] = q.forward();
    }
    return pointAll(m, [&](size_t i) { return forwards[i]; });
}

} // namespace

Positions gyroOnlyFromTruth(const Marked& m) {
    return fromTrueBias(m, false);
}

Positions trueBiasWithGravity(const Marked& m) {
    return fromTrueBias(m, true);
}

std::vector<Condition> conditions() {
    return {{"exact", false, false}, {"cold", true, false}, {"warm", true, true}};
}

Marked makeMarked(const Hand& hand, const Condition& condition, uint32_t seed) {
    HandSimulator h(settingsFor(condition, seed));
    Marked m;
    if (condition.warm)
        append(m, h.rest(60.0));
    hand.make(h, m);
    return m;
}

std::vector<Hand> hands() {
    return {
        {"pointing error 5 s after a move", "<= 5", 5, 0.5,
         [](HandSimulator& h, Marked& m) {
             append(m, h.rest(1.0));
             m.recenterAt = m.samples.size();
             append(m, h.aim(10, 5, 1.0));
             append(m, h.aim(-8, -3, 1.2));
             append(m, h.aim(4, 2, 0.8));
             append(m, h.rest(1.0));
         },
         atEnd},
        {"drift across over 60 s rest", "0", 0.5, 0.5, restingMinute,
         [](const Marked& m, const Positions& p, const Positions&) { return largestMove(m, p, true); }},
        {"drift up/down over 60 s rest", "<= 2", 2, 0.5, restingMinute,
         [](const Marked& m, const Positions& p, const Positions&) { return largestMove(m, p, false); }},
        {"jitter at rest (RMS)", "<= 0.6", 0.6, 0.5,
         [](HandSimulator& h, Marked& m) {
             append(m, h.rest(3.0));
             m.recenterAt = m.samples.size();
             m.measureFrom = m.samples.size() + 200;
             append(m, h.rest(10.0));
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
        {"wrist roll +-90 deg at fixed aim", "<= 3", 3, 0.5,
         [](HandSimulator& h, Marked& m) {
             append(m, h.rest(3.0));
             m.recenterAt = m.samples.size();
             append(m, h.aim(5, 3, 0.5));
             append(m, h.rest(0.3));
             m.measureFrom = m.samples.size();
             append(m, h.roll(90, 0.6));
             append(m, h.roll(-90, 1.0));
             append(m, h.roll(0, 0.6));
         },
         [](const Marked& m, const Positions& p, const Positions&) {
             double worst = 0;
             for (size_t i = m.measureFrom; i < m.samples.size(); ++i)
                 worst = std::max(worst, distance(p.at[i], p.at[m.measureFrom - 1]));
             return worst;
         }},
        {"slow sweep 20 deg over 4 s (RMS)", "<= 2.5", 2.5, 0.5,
         [](HandSimulator& h, Marked& m) {
             append(m, h.rest(3.0));
             m.recenterAt = m.measureFrom = m.samples.size();
             append(m, h.aim(20, 4, 4.0));
         },
         rmsFromMeasure},
        {"quick flick 10 deg at 90 deg/s, 200 ms on", "-", -1, 0.5,
         [](HandSimulator& h, Marked& m) {
             append(m, h.rest(3.0));
             m.recenterAt = m.samples.size();
             append(m, h.aim(10, 2, 10.0 / 90.0));
             append(m, h.rest(0.2));
         },
         atEnd},
        {"figure-eight at 1 Hz for 4 s (RMS)", "-", -1, 0.5,
         [](HandSimulator& h, Marked& m) {
             append(m, h.rest(3.0));
             m.recenterAt = m.measureFrom = m.samples.size();
             const Pose centre = h.pose();
             append(m, h.follow(
                           [centre](double t) {
                               const double across = 6 * kPi / 180, upDown = 3 * kPi / 180;
                               return Pose{centre.right + across * std::sin(2 * kPi * t),
                                           centre.up + upDown * std::sin(4 * kPi * t), centre.roll};
                           },
                           4.0));
         },
         rmsFromMeasure},
    };
}

double biasErrorAfterOneSecond() {
    std::vector<double> errors;
    for (uint32_t draw = 0; draw < 25; ++draw) {
        HandSimulator h(settingsFor({"cold", true, false}, 500 + draw));
        motion::MotionEngine engine(203, defaultCalibration());
        for (const Sample& s : h.rest(1.0))
            engine.process(s.counter, s.accel.data(), s.gyro.data());
        const Vec3 b = engine.filter().bias();
        errors.push_back(1000 * std::hypot(b.x - 0.01, b.y + 0.01, b.z - 0.01));
    }
    std::sort(errors.begin(), errors.end());
    return errors[errors.size() / 2];
}

bool recenterLandsOnCentre() {
    HandSimulator h(settingsFor({"cold", true, false}, 31));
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
