#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// A hand holding the remote: its orientation over time, and the six-axis samples the remote's
// sensor would report for it (body-frame rates and forces, bias, noise, 16-bit counts). Serves
// the virtual presenter, the motion tests and the benchmarks alike.
//
// Poses are heading right, elevation up and roll clockwise (seen from behind), in radians,
// relative to the pose at plug-in.
namespace handsim {

struct Pose {
    double right = 0, up = 0, roll = 0;
};

struct Sample {
    uint16_t counter;
    uint16_t flags;
    std::array<int16_t, 3> gyro;  // counts, body x, y, z
    std::array<int16_t, 3> accel; // counts
    double time;                  // seconds since the simulator started
    Pose truth;                   // the pose this sample was taken at
};

struct Settings {
    double rate = 200;                   // samples per second
    std::array<double, 3> bias{0, 0, 0}; // rad/s, body axes
    double gyroNoise = 0.0;              // rad/s, standard deviation per axis and sample
    double accelNoise = 0.0;             // g
    bool noise = true;                   // noise on or off
    uint32_t seed = 1;
};

class HandSimulator {
  public:
    explicit HandSimulator(const Settings& settings = {});

    Settings& settings() { return settings_; }
    const Pose& pose() const { return pose_; }

    // Moves smoothly (minimum jerk) from the current pose to the target over seconds.
    std::vector<Sample> moveTo(const Pose& target, double seconds);
    std::vector<Sample> aim(double rightDeg, double upDeg, double seconds);
    std::vector<Sample> roll(double degrees, double seconds);
    std::vector<Sample> rest(double seconds);
    // Follows a path: poseAt(t) for t from one sample after 0 up to seconds (poseAt(0) should be
    // the current pose, or the first sample jumps).
    std::vector<Sample> follow(const std::function<Pose(double)>& poseAt, double seconds);

    // The words w0..w7 of the remote's motion report (type 1) for a sample: counter, flags,
    // gyro x y z, accel x y z.
    static std::array<uint16_t, 8> reportWords(const Sample& sample);

  private:
    Sample sampleAt(const Pose& previous, const Pose& now);

    Settings settings_;
    Pose pose_;
    uint16_t counter_ = 0;
    double time_ = 0;
    std::array<double, 3> gyroCarry_{0, 0, 0}; // rad/s that rounding to counts has not yet reported
    std::mt19937 random_;
    std::normal_distribution<double> normal_{0.0, 1.0};
};

} // namespace handsim
