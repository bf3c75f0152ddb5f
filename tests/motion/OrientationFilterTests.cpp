#include "HandSimulator.h"
#include "motion/Calibration.h"
#include "motion/OrientationFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

motion::Calibration builtIn() {
    uint8_t table[272];
    motion::writeDefaultCalibration(table);
    return *motion::Calibration::decode(table, sizeof table);
}

// Heading right of the start, radians, as the filter has it and as the hand made it.
double headingOf(const motion::OrientationFilter& filter) {
    const motion::Vec3 f = filter.orientation().forward();
    return std::atan2(-f.y, f.x);
}

} // namespace

// A movement turns with the bias known when it began; the rest after it learns a better one,
// and with it how far the movement's heading drifted. Without taking that back, the pointer
// kept the drift of the old bias for good (restHold holds the orientation while resting).
TEST(OrientationFilter, ARestsBetterBiasTakesBackTheHeadingTheMovementBeforeItDrifted) {
    handsim::Settings settings;
    settings.bias = {0.01, -0.01, 0.01};
    settings.gyroNoise = 0.002;
    settings.accelNoise = 0.005;
    settings.seed = 11;
    handsim::HandSimulator hand(settings);
    const motion::Calibration calibration = builtIn();
    motion::OrientationFilter filter(calibration.filter);
    const auto feed = [&](const std::vector<handsim::Sample>& samples) {
        for (const handsim::Sample& s : samples)
            filter.update(calibration.gyro(s.gyro.data()), calibration.accel(s.accel.data()), 0.005f);
    };
    feed(hand.rest(3.0));
    feed(hand.aim(1, 0, 0.3));
    ASSERT_FALSE(filter.resting());
    // As if the rest had been short and left the bias 1 mrad/s off about the vertical.
    const motion::Vec3 learned = filter.bias();
    filter.setBias({learned.x, learned.y, learned.z + 0.001f}, 100);
    const double startError = headingOf(filter) - hand.pose().right;

    feed(hand.aim(10, 5, 1.0));
    feed(hand.aim(-8, -3, 1.2));
    feed(hand.aim(4, 2, 0.8));
    const double moved = headingOf(filter) - hand.pose().right - startError;
    feed(hand.rest(2.0));
    ASSERT_TRUE(filter.resting());
    const double rested = headingOf(filter) - hand.pose().right - startError;

    // Three seconds at 1 mrad/s; the rest's 350 samples against the old bias's 100 leave a
    // quarter of it.
    EXPECT_GT(std::abs(moved), 0.002);
    EXPECT_LT(std::abs(rested), 0.4 * std::abs(moved));
}

// The filter turns by the gyroscope's turn plus the tilt's small correction, with the sine and
// cosine taken from the turn alone so that they need not wait for the correction. Over many
// samples that must still turn by the whole corrected turn, and the quaternion's length stays
// within what one step's renormalising takes back.
TEST(Quat, SineAndCosineOfTheTurnAloneStillTurnByTheCorrectedTurn) {
    struct Case {
        const char* name;
        motion::Vec3 turn, correction;
    };
    const Case cases[] = {
        {"aiming", {0.0f, 0.004f, -0.01f}, {0.0f, 1e-4f, 5e-5f}},
        {"resting, tilt levelled", {0.0f, 0.0f, 0.0f}, {2e-4f, -2e-4f, 0.0f}},
        {"fast roll", {0.06f, 0.02f, -0.03f}, {0.0f, 1e-3f, -5e-4f}},
        {"beyond the series", {0.3f, 0.0f, 0.05f}, {0.0f, 1e-3f, 0.0f}},
    };
    for (const Case& c : cases) {
        motion::Quat shortcut, exact;
        const motion::Vec3 r = c.turn + c.correction;
        for (int i = 0; i < 2000; ++i) {
            shortcut.rotateBy(r, c.turn.dot(c.turn));
            exact.rotateBy(r);
        }
        const float length2 = shortcut.w * shortcut.w + shortcut.x * shortcut.x + shortcut.y * shortcut.y +
                              shortcut.z * shortcut.z;
        EXPECT_NEAR(length2, 1.0f, 1e-4f) << c.name;
        // Against q and -q alike: both are the same orientation.
        const float agree = std::abs(shortcut.w * exact.w + shortcut.x * exact.x + shortcut.y * exact.y +
                                     shortcut.z * exact.z);
        EXPECT_NEAR(agree, 1.0f, 1e-5f) << c.name;
    }
}
