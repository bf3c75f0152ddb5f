#include "HandSimulator.h"
#include "motion/include/fme_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Turn {
    double w, x, y, z;
    Turn operator*(const Turn& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
};

Turn about(double x, double y, double z, double angle) {
    const double s = std::sin(angle / 2);
    return {std::cos(angle / 2), x * s, y * s, z * s};
}

// Body to world, as the simulator defines its poses: heading about the vertical (left
// positive), elevation about the body's left axis (down positive), roll about forward.
Turn orientationOf(const handsim::Pose& p) {
    return about(0, 0, 1, -p.right) * about(0, 1, 0, -p.up) * about(1, 0, 0, p.roll);
}

// The angle between two orientations, radians.
double apart(const Turn& a, const Turn& b) {
    const double dot = std::abs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    return 2 * std::acos(std::min(1.0, dot));
}

} // namespace

// Without noise or bias there is nothing for a filter to estimate, so the gyroscope's counts,
// integrated exactly, must follow the simulator's own truth. Rounded sample by sample, a slow
// turn's fraction of a count was lost again and again: a slow sweep drifted 0.1 milliradians
// (over half a unit of the pointer) from the truth with no filter at fault.
TEST(HandSimulator, WithoutNoiseTheGyroscopesCountsAddUpToTheTurn) {
    struct Case {
        const char* name;
        std::function<std::vector<handsim::Sample>(handsim::HandSimulator&)> move;
    };
    const Case cases[] = {
        {"slow sweep", [](handsim::HandSimulator& h) { return h.aim(20, 4, 4.0); }},
        {"slow roll at an aim",
         [](handsim::HandSimulator& h) {
             auto samples = h.aim(5, 3, 0.5);
             const auto roll = h.roll(30, 6.0);
             samples.insert(samples.end(), roll.begin(), roll.end());
             return samples;
         }},
        {"figure-eight",
         [](handsim::HandSimulator& h) {
             return h.follow(
                 [](double t) {
                     return handsim::Pose{0.1 * std::sin(2 * kPi * t), 0.05 * std::sin(4 * kPi * t), 0};
                 },
                 4.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handsim::Settings settings;
        settings.noise = false;
        handsim::HandSimulator hand(settings);
        Turn q = orientationOf(hand.pose());
        double worst = 0;
        for (const handsim::Sample& s : c.move(hand)) {
            const double dt = 1.0 / settings.rate;
            const double r[3] = {s.gyro[0] * double(FME_DEFAULT_GYRO_SCALE) * dt,
                                 s.gyro[1] * double(FME_DEFAULT_GYRO_SCALE) * dt,
                                 s.gyro[2] * double(FME_DEFAULT_GYRO_SCALE) * dt};
            const double angle = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
            if (angle > 0)
                q = q * about(r[0] / angle, r[1] / angle, r[2] / angle, angle);
            worst = std::max(worst, apart(q, orientationOf(s.truth)));
        }
        // One count's rounding over one sample is 2.7 microradians.
        EXPECT_LT(worst, 10e-6);
    }
}
