#include "HandSimulator.h"

#include "motion/include/fme_formats.h"

#include <algorithm>
#include <cmath>

namespace handsim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGyroScale = FME_DEFAULT_GYRO_SCALE;

struct Q {
    double w, x, y, z;
    Q operator*(const Q& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    Q conjugate() const { return {w, -x, -y, -z}; }
};

Q axisAngle(double ax, double ay, double az, double angle) {
    const double s = std::sin(angle / 2);
    return {std::cos(angle / 2), ax * s, ay * s, az * s};
}

// Body to world: heading about world up (left positive), then elevation about the body's left
// axis (down positive), then roll about the body's forward axis.
Q orientationOf(const Pose& p) {
    return axisAngle(0, 0, 1, -p.right) * axisAngle(0, 1, 0, -p.up) * axisAngle(1, 0, 0, p.roll);
}

int16_t quantize(double value, double scale) {
    return static_cast<int16_t>(std::clamp(std::lround(value / scale), -32768L, 32767L));
}

double minimumJerk(double s) {
    return s * s * s * (10 - 15 * s + 6 * s * s);
}

} // namespace

HandSimulator::HandSimulator(const Settings& settings) : settings_(settings), random_(settings.seed) {}

Sample HandSimulator::sampleAt(const Pose& previous, const Pose& now) {
    const double dt = 1.0 / settings_.rate;
    time_ += dt;
    const Q a = orientationOf(previous), b = orientationOf(now);
    // Body-frame rate: the turn from the previous orientation to this one, over dt.
    Q d = a.conjugate() * b;
    if (d.w < 0)
        d = {-d.w, -d.x, -d.y, -d.z};
    const double half = std::atan2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), d.w);
    const double sinHalf = std::sin(half);
    const double k = sinHalf > 1e-12 ? 2 * half / sinHalf / dt : 2 / dt;
    // Gravity seen from the body: the world's up turned into body coordinates.
    const Q up = b.conjugate() * Q{0, 0, 0, 1} * b;

    const bool noisy = settings_.noise;
    Sample s{};
    s.counter = counter_++;
    s.flags = FME_SAMPLE_ACCEL_VALID | FME_SAMPLE_GYRO_VALID;
    const double rate[3] = {d.x * k, d.y * k, d.z * k};
    const double force[3] = {up.x, up.y, up.z};
    for (int i = 0; i < 3; ++i) {
        const double g = rate[i] + settings_.bias[i] + (noisy ? settings_.gyroNoise * normal_(random_) : 0);
        const double f = force[i] + (noisy ? settings_.accelNoise * normal_(random_) : 0);
        // Without noise, what rounding to counts leaves out goes into the next sample, so the
        // counts add up to the turn the hand made: rounded alone, a rate that stays a fraction
        // of a count off for many samples (a slow turn) loses that fraction every time, and the
        // integral drifts from the truth by more than half a unit of the pointer over a slow
        // sweep, an error no filter could remove. With noise the rounding is spread by the noise,
        // as in a real sensor. A saturated axis carries nothing.
        const double wanted = g + (noisy ? 0.0 : gyroCarry_[i]);
        s.gyro[i] = quantize(wanted, kGyroScale);
        const double left = wanted - s.gyro[i] * kGyroScale;
        gyroCarry_[i] = !noisy && std::abs(left) < kGyroScale ? left : 0.0;
        s.accel[i] = quantize(f, FME_DEFAULT_ACCEL_SCALE);
    }
    s.time = time_;
    s.truth = now;
    return s;
}

std::vector<Sample> HandSimulator::moveTo(const Pose& target, double seconds) {
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * settings_.rate)));
    const Pose start = pose_;
    std::vector<Sample> samples;
    samples.reserve(steps);
    Pose previous = start;
    for (int i = 1; i <= steps; ++i) {
        const double s = minimumJerk(static_cast<double>(i) / steps);
        const Pose now{start.right + (target.right - start.right) * s, start.up + (target.up - start.up) * s,
                       start.roll + (target.roll - start.roll) * s};
        samples.push_back(sampleAt(previous, now));
        previous = now;
    }
    pose_ = target;
    return samples;
}

std::vector<Sample> HandSimulator::follow(const std::function<Pose(double)>& poseAt, double seconds) {
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * settings_.rate)));
    std::vector<Sample> samples;
    samples.reserve(steps);
    Pose previous = pose_;
    for (int i = 1; i <= steps; ++i) {
        const Pose now = poseAt(static_cast<double>(i) / settings_.rate);
        samples.push_back(sampleAt(previous, now));
        previous = now;
    }
    pose_ = previous;
    return samples;
}

std::vector<Sample> HandSimulator::aim(double rightDeg, double upDeg, double seconds) {
    return moveTo({rightDeg * kPi / 180, upDeg * kPi / 180, pose_.roll}, seconds);
}

std::vector<Sample> HandSimulator::roll(double degrees, double seconds) {
    return moveTo({pose_.right, pose_.up, degrees * kPi / 180}, seconds);
}

std::vector<Sample> HandSimulator::rest(double seconds) {
    return moveTo(pose_, seconds);
}

std::array<uint16_t, 8> HandSimulator::reportWords(const Sample& sample) {
    return {sample.counter,
            sample.flags,
            static_cast<uint16_t>(sample.gyro[0]),
            static_cast<uint16_t>(sample.gyro[1]),
            static_cast<uint16_t>(sample.gyro[2]),
            static_cast<uint16_t>(sample.accel[0]),
            static_cast<uint16_t>(sample.accel[1]),
            static_cast<uint16_t>(sample.accel[2])};
}

} // namespace handsim
