#include "FmeHarness.h"
#include "motion/BiasWriter.h"
#include "motion/MotionEngine.h"
#include "motion/PointingModel.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <thread>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Where an aim of so many degrees right of the centre lands across: the projection onto the
// virtual screen seen under the field of view of 30.9 degrees across 5120 units.
double projectedAcross(double degrees) {
    const double fov = 2 * std::atan2(std::sin(std::atan(5120.0 / 3200.0)) * 90.0 * 0.5, 138.0);
    return 2560.0 * std::tan(degrees * kPi / 180) / std::tan(fov / 2);
}

handsim::Settings realistic(uint32_t seed = 3) {
    handsim::Settings s;
    s.bias = {0.01, -0.01, 0.01};
    s.gyroNoise = 0.01;
    s.accelNoise = 0.005;
    s.seed = seed;
    return s;
}

} // namespace

TEST(MotionEngine, DeviceAddedDuringCreationReadyOnFirstProcessThenCursorOutputs) {
    FmeHarness harness;
    ASSERT_NE(harness.device(), nullptr);
    EXPECT_EQ(harness.addedCalls, 1);
    EXPECT_EQ(harness.readyCalls, 0);
    handsim::HandSimulator hand;
    harness.feed(hand.rest(0.05));
    EXPECT_EQ(harness.readyCalls, 1);
    ASSERT_EQ(harness.outputs.size(), 10u);
    // The first aim is the centre until someone recentres.
    EXPECT_EQ(harness.last().x, 2560);
    EXPECT_EQ(harness.last().y, 1600);
}

TEST(MotionEngine, AimTenDegreesRightLandsOnItsProjection) {
    FmeHarness harness;
    handsim::HandSimulator hand(realistic());
    harness.feed(hand.rest(1.0));
    harness.recenter();
    harness.feed(hand.aim(10, 0, 0.5));
    harness.feed(hand.rest(0.3));
    const double expected = 2560 + projectedAcross(10);
    EXPECT_NEAR(harness.last().x, expected, 0.02 * projectedAcross(10));
    EXPECT_NEAR(harness.last().y, 1600, 20);
    harness.feed(hand.aim(10, 5, 0.4));
    harness.feed(hand.rest(0.2));
    EXPECT_LT(harness.last().y, 1600 - 0.95 * projectedAcross(5)) << "raising the tip moves the pointer up";
}

TEST(MotionEngine, RollingTheWristAtAFixedAimDoesNotMoveThePointer) {
    FmeHarness harness;
    // A real MEMS gyroscope's noise: with ten times more the random walk alone exceeds the bound.
    handsim::Settings settings = realistic(5);
    settings.gyroNoise = 0.002;
    handsim::HandSimulator hand(settings);
    harness.feed(hand.rest(3.0));
    harness.feed(hand.aim(5, 3, 0.5));
    harness.feed(hand.rest(0.3));
    const FmeHarness::Position before = harness.last();
    double worst = 0;
    for (double roll : {90.0, -90.0, 0.0}) {
        const size_t from = harness.outputs.size();
        harness.feed(hand.roll(roll, 0.6));
        for (size_t i = from; i < harness.outputs.size(); ++i)
            worst =
                std::max(worst, std::hypot(harness.outputs[i].x - before.x, harness.outputs[i].y - before.y));
    }
    EXPECT_LE(worst, 12.0);
}

// During a fast wrist roll the force is a poor witness of gravity (a hand's own accelerations
// grow with the turn): its noise must not be pulled into the aim. The gyroscope here is exact, so
// what moves the pointer is the accelerometer's noise alone.
TEST(MotionEngine, AFastRollTakesLittleOfTheAccelerometersNoise) {
    double worstOfAll = 0;
    for (uint32_t seed : {11u, 12u, 13u, 14u}) {
        FmeHarness harness;
        handsim::Settings settings = realistic(seed);
        settings.gyroNoise = 0;
        settings.accelNoise = 0.01;
        handsim::HandSimulator hand(settings);
        harness.feed(hand.rest(3.0));
        harness.feed(hand.aim(5, 3, 0.5));
        harness.feed(hand.rest(0.3));
        const FmeHarness::Position before = harness.last();
        const size_t from = harness.outputs.size();
        for (double roll : {90.0, -90.0, 90.0, -90.0, 0.0})
            harness.feed(hand.roll(roll, 0.6));
        for (size_t i = from; i < harness.outputs.size(); ++i)
            worstOfAll = std::max(
                worstOfAll, std::hypot(harness.outputs[i].x - before.x, harness.outputs[i].y - before.y));
    }
    EXPECT_LE(worstOfAll, 6.0) << "with the full pull during the turns it was 8";
}

TEST(MotionEngine, RecenterPutsTheNextOutputOnTheRegionCentre) {
    FmeHarness harness;
    handsim::HandSimulator hand(realistic(7));
    harness.feed(hand.rest(0.5));
    harness.feed(hand.aim(-12, 6, 0.5));
    harness.region(100, 200, 1000, 800);
    harness.recenter();
    harness.feed(hand.rest(0.005));
    EXPECT_EQ(harness.last().x, 600);
    EXPECT_EQ(harness.last().y, 600);
}

TEST(MotionEngine, AtTheEdgeTheReferenceSlidesSoTurningBackRespondsAtOnce) {
    FmeHarness harness;
    handsim::HandSimulator hand;
    harness.feed(hand.rest(0.5));
    harness.feed(hand.aim(40, 0, 0.8));
    EXPECT_EQ(harness.last().x, 5119);
    // Five degrees back from far past the edge: the pointer leaves the edge by five degrees' worth.
    harness.feed(hand.aim(35, 0, 0.4));
    const double back = 5119 - harness.last().x;
    EXPECT_NEAR(back, projectedAcross(20) - projectedAcross(15), 40);
    harness.feed(hand.aim(35, -60, 0.8));
    EXPECT_EQ(harness.last().y, 3199);
}

TEST(MotionEngine, HostileSamplesNeverYieldNaNOrAStuckPointer) {
    struct Case {
        const char* name;
        std::array<int16_t, 3> gyro, accel;
    };
    const Case cases[] = {
        {"all zero", {0, 0, 0}, {0, 0, 0}},
        {"exact gravity", {0, 0, 0}, {0, 0, 8192}},
        {"gravity upside down", {0, 0, 0}, {0, 0, -8192}},
        {"saturated", {32767, -32768, 32767}, {32767, 32767, -32768}},
        {"gravity along the tip", {0, 0, 0}, {8192, 0, 0}},
    };
    for (const Case& c : cases) {
        FmeHarness harness;
        handsim::HandSimulator hand;
        harness.feed(hand.rest(0.3));
        handsim::Sample odd{};
        odd.gyro = c.gyro;
        odd.accel = c.accel;
        odd.flags = 3;
        for (int i = 0; i < 100; ++i) {
            // Counter repeats, jumps and wraps on the way.
            odd.counter = static_cast<uint16_t>(i % 7 == 0 ? 65535 - i : i * 300);
            harness.feed(odd);
        }
        for (const auto& p : harness.outputs) {
            ASSERT_GE(p.x, 0) << c.name;
            ASSERT_LE(p.x, 5119) << c.name;
            ASSERT_GE(p.y, 0) << c.name;
            ASSERT_LE(p.y, 3199) << c.name;
        }
        // Normal samples afterwards steer the pointer again, once the remote has settled.
        harness.feed(hand.rest(1.5));
        harness.recenter();
        harness.feed(hand.aim(hand.pose().right * 180 / kPi + 8, hand.pose().up * 180 / kPi, 0.4));
        EXPECT_NEAR(harness.last().x, 2560 + projectedAcross(8), 0.1 * projectedAcross(8)) << c.name;
    }
}

TEST(MotionEngine, CounterWrapAndGapsKeepTime) {
    FmeHarness harness;
    handsim::HandSimulator hand;
    harness.feed(hand.rest(0.3));
    harness.recenter();
    // The same turn, reported with the counter crossing 65535 and every other sample lost.
    std::vector<handsim::Sample> turn = hand.aim(10, 0, 0.5);
    std::vector<handsim::Sample> kept;
    for (size_t i = 0; i < turn.size(); ++i) {
        turn[i].counter = static_cast<uint16_t>(65500 + i);
        if (i % 2 == 0 || i + 1 == turn.size())
            kept.push_back(turn[i]);
    }
    // A lost sample's turn is lost with it; with a smooth turn the kept ones carry twice the time.
    for (size_t i = 0; i < kept.size(); ++i)
        harness.feed(kept[i]);
    EXPECT_NEAR(harness.last().x, 2560 + projectedAcross(10), 0.05 * projectedAcross(10));
}

TEST(MotionEngine, RestIsReportedAndTheLearnedBiasIsKeptPerRemote) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ::setenv("FME_DCD_PATH", folder.path().toUtf8().constData(), 1);
    handsim::Settings settings = realistic(11);
    {
        FmeHarness harness(42);
        handsim::HandSimulator hand(settings);
        harness.feed(hand.rest(3.0));
        harness.feed(hand.aim(10, 0, 0.5));
        motion::BiasWriter::shared().flush();
        ASSERT_GE(harness.activities.size(), 2u);
        EXPECT_EQ(harness.activities[0], FME_ACTIVITY_REST);
        EXPECT_EQ(harness.activities[1], FME_ACTIVITY_MOTION);
    }
    uint8_t table[272];
    motion::writeDefaultCalibration(table);
    motion::MotionEngine next(42, *motion::Calibration::decode(table, sizeof table));
    const motion::Vec3 bias = next.filter().bias();
    EXPECT_NEAR(bias.x, 0.01, 0.002);
    EXPECT_NEAR(bias.y, -0.01, 0.002);
    EXPECT_NEAR(bias.z, 0.01, 0.002);
    motion::MotionEngine other(43, *motion::Calibration::decode(table, sizeof table));
    EXPECT_EQ(other.filter().bias().norm(), 0.0f);
    ::unsetenv("FME_DCD_PATH");
}

// The bias is saved when the remote starts moving after a rest: the file's sync must not hold up
// the samples of that movement. A FIFO where the save's temporary file goes makes the write wait
// until someone reads it, as long as we like.
TEST(MotionEngine, SavingTheBiasNeverHoldsUpTheSamples) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ::setenv("FME_DCD_PATH", folder.path().toUtf8().constData(), 1);
    const std::string stuck = folder.filePath("zodivozuz-bias-77.txt.tmp").toStdString();
    ASSERT_EQ(::mkfifo(stuck.c_str(), 0600), 0);
    std::promise<void> fed;
    std::future<void> done = fed.get_future();
    std::thread feeding([&] {
        FmeHarness harness(77);
        handsim::HandSimulator hand(realistic(12));
        harness.feed(hand.rest(2.0));
        harness.feed(hand.aim(10, 0, 0.5));
        fed.set_value();
    });
    const bool finishedWhileTheWriteWaits =
        done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Let the write go: open the other end, so the writer's open returns.
    const int reader = ::open(stuck.c_str(), O_RDONLY | O_NONBLOCK);
    feeding.join();
    motion::BiasWriter::shared().flush();
    ::close(reader);
    ::unsetenv("FME_DCD_PATH");
    EXPECT_TRUE(finishedWhileTheWriteWaits);
}

// Without noise or bias there is nothing to estimate: whatever the pointer is off is the engine's
// own error (it used to compare each force with the orientation before the sample's turn, and
// to hold a slowly starting movement for rest).
TEST(MotionEngine, WithoutNoiseOrBiasThePointerFollowsTheHandWithinHalfAUnit) {
    struct Case {
        const char* name;
        std::function<void(handsim::HandSimulator&, std::vector<handsim::Sample>&)> move;
    };
    const auto append = [](std::vector<handsim::Sample>& to, const std::vector<handsim::Sample>& more) {
        to.insert(to.end(), more.begin(), more.end());
    };
    const Case cases[] = {
        {"wrist roll at a fixed aim",
         [&](handsim::HandSimulator& h, std::vector<handsim::Sample>& s) {
             append(s, h.aim(5, 3, 0.5));
             append(s, h.rest(0.3));
             append(s, h.roll(90, 0.6));
             append(s, h.roll(-90, 1.0));
             append(s, h.roll(0, 0.6));
         }},
        {"slow sweep",
         [&](handsim::HandSimulator& h, std::vector<handsim::Sample>& s) { append(s, h.aim(20, 4, 4.0)); }},
        {"quick flick",
         [&](handsim::HandSimulator& h, std::vector<handsim::Sample>& s) {
             append(s, h.aim(10, 2, 0.11));
             append(s, h.rest(0.2));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handsim::Settings settings;
        settings.noise = false;
        handsim::HandSimulator hand(settings);
        FmeHarness harness;
        harness.feed(hand.rest(3.0));
        harness.recenter();
        std::vector<handsim::Sample> samples;
        c.move(hand, samples);
        motion::PointingModel truth;
        const auto forward = [](const handsim::Pose& p) {
            return motion::Vec3{static_cast<float>(std::cos(p.up) * std::cos(p.right)),
                                static_cast<float>(-std::cos(p.up) * std::sin(p.right)),
                                static_cast<float>(std::sin(p.up))};
        };
        truth.recenter(forward(samples.front().truth));
        double worst = 0, squares = 0;
        for (const auto& s : samples) {
            harness.feed(s);
            // The engine's position before rounding is within half a unit when the rounded ones
            // differ by at most one.
            const auto expected = truth.update(forward(s.truth));
            const double dx = harness.last().x - expected.x, dy = harness.last().y - expected.y;
            worst = std::max({worst, std::abs(dx), std::abs(dy)});
            squares += dx * dx + dy * dy;
        }
        EXPECT_LE(worst, 1.0) << "apart by more than rounding";
        // Rounded positions of a path that follows the truth differ from its rounded positions
        // now and then; a path off by a steady fraction of a unit differs all along.
        EXPECT_LE(std::sqrt(squares / static_cast<double>(samples.size())), 0.5);
        EXPECT_LE(std::hypot(harness.last().x - truth.update(forward(samples.back().truth)).x,
                             harness.last().y - truth.update(forward(samples.back().truth)).y),
                  0.5);
    }
}

// A hand turning slowly and steadily passes the stillness test sample by sample; taking it for
// rest would learn its turn as bias and bend every later movement.
TEST(MotionEngine, ASlowSteadyTurnIsNotLearnedAsBias) {
    handsim::Settings settings = realistic(17);
    settings.gyroNoise = 0.002;
    handsim::HandSimulator hand(settings);
    uint8_t table[272];
    motion::writeDefaultCalibration(table);
    motion::MotionEngine engine(44, *motion::Calibration::decode(table, sizeof table));
    const auto feed = [&](const std::vector<handsim::Sample>& samples) {
        for (const auto& s : samples)
            engine.process(s.counter, s.accel.data(), s.gyro.data());
    };
    feed(hand.rest(3.0));
    const motion::Vec3 learned = engine.filter().bias();
    ASSERT_NEAR(learned.z, 0.01, 0.001);
    // 0.6 degrees per second about the vertical for four seconds: within the stillness band.
    const handsim::Pose start = hand.pose();
    feed(hand.follow(
        [start](double t) {
            return handsim::Pose{start.right + 0.01 * t, start.up, start.roll};
        },
        4.0));
    const motion::Vec3 after = engine.filter().bias();
    EXPECT_NEAR(after.x, learned.x, 0.0005);
    EXPECT_NEAR(after.y, learned.y, 0.0005);
    EXPECT_NEAR(after.z, learned.z, 0.0005) << "the turn's 0.01 rad/s went into the bias";
}
