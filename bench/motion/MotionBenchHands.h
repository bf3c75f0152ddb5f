#pragma once

// The simulated hands the motion benchmark plays, the conditions it plays them under and how
// each is measured against the truth.
#include "HandSimulator.h"
#include "motion/Calibration.h"
#include "motion/PointingModel.h"

#include <cstdint>
#include <functional>
#include <vector>

// A hand's samples with the places the measure needs.
struct Marked {
    std::vector<handsim::Sample> samples;
    size_t recenterAt = 0; // index of the first sample after the recentre
    size_t measureFrom = 0;
};

struct Positions {
    std::vector<motion::PointingModel::Position> at;
};

struct Condition {
    const char* name;
    bool noisy; // noise and bias, 25 draws
    bool warm;  // 60 s still before the hand
};

struct Hand {
    const char* name;
    const char* goalText;
    double goal;      // for the noisy conditions' median; negative: none
    double exactGoal; // without noise and bias; negative: none
    std::function<void(handsim::HandSimulator&, Marked&)> make;
    std::function<double(const Marked&, const Positions& ours, const Positions& truth)> measure;
};

constexpr double kBiasGoal = 1.0;         // mrad/s off the true bias after 1 s of rest
constexpr double kNanosecondsGoal = 80.0; // raw counts to pointer

motion::Vec3 trueForward(const handsim::Pose& p);
motion::Calibration defaultCalibration();
Positions pointAll(const Marked& m, const std::function<motion::Vec3(size_t)>& forward);

// The least error a filter can have when its heading comes from the gyroscope: the noisy rate
// less the true bias, integrated from the true orientation at the recentre (or just before the
// measure, whichever comes first). It knows what no filter knows; only the noise is left.
Positions gyroOnlyFromTruth(const Marked& m);
// The same filter with the accelerometer too, taken as the perfect witness of gravity it is in
// the simulation (the simulated hand has no acceleration of its own, which no real hand can
// promise): each force corrects the tilt by its Kalman weight. A lower bound the engine, which
// must distrust the force while the hand moves, is not expected to reach.
Positions trueBiasWithGravity(const Marked& m);

std::vector<Condition> conditions();
std::vector<Hand> hands();
Marked makeMarked(const Hand& hand, const Condition& condition, uint32_t seed);

// Median over draws of how far the learned bias is from the true one after 1 s of rest, mrad/s.
double biasErrorAfterOneSecond();
bool recenterLandsOnCentre();
