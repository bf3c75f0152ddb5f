#pragma once

#include "motion/Vector3.h"

namespace motion {

struct FilterSettings {
    float sampleRate = 200.0f; // nominal, samples per second
    float restGyro = 0.05f;    // rad/s: largest deviation of the rate still counted as still
    float restAccel = 0.03f;   // g: largest deviation of the force still counted as still
    float restTime = 0.25f;    // s of stillness before the remote counts as resting
    float gain = 0.3f;         // 1/s: least pull of gravity on the tilt while moving
    float maxBias = 0.035f;    // rad/s: largest bias the gyroscope can have
    float gyroResolution = 0;  // rad/s: one step of the rate as the sensor reports it
    float accelResolution = 0; // g: one step of the force
    bool restHold = true;      // keep the orientation still while resting
};

// Orientation of the remote from its gyroscope and accelerometer: a complementary filter on a
// quaternion (gyroscope integration, tilt pulled towards gravity), with the gyroscope bias
// learned whenever the remote rests. Heading has no absolute reference, so what keeps it from
// drifting is the bias: learned at every rest, and remembered per remote between runs.
class OrientationFilter {
  public:
    explicit OrientationFilter(const FilterSettings& settings = {});

    // gyro in rad/s and accel in g, both in the body frame; dt in seconds.
    void update(Vec3 gyro, Vec3 accel, float dt);

    const Quat& orientation() const { return q_; }
    bool resting() const { return resting_; }
    bool initialised() const { return initialised_; }

    Vec3 bias() const { return bias_; }
    // weight: how many rest samples the bias stands for (0 = a guess).
    float biasWeight() const { return biasWeight_; }
    void setBias(Vec3 bias, float weight);
    // Rest samples averaged since the bias was last handed out (for saving).
    long restSamplesSinceSave() const { return restSamplesSinceSave_; }
    void markBiasSaved() { restSamplesSinceSave_ = 0; }

  private:
    void initialiseFrom(Vec3 accel);
    void detectRest(Vec3 gyro, Vec3 accel, float dt);
    // A still sample: the noise, the time still, entering a rest, the held samples and the bias.
    void countStillness(Vec3 gyro, Vec3 accel, float dt);
    // The turn that brings the tilt towards the force's gravity after this sample's turn; up is
    // the world's up in the body before it.
    Vec3 tiltCorrection(Vec3 accel, Vec3 up, Vec3 turn, Vec3 rate, float dt, bool moving);
    float gyroNoiseVariance() const;
    float accelNoiseVariance() const;
    void learnBias();
    // Turns the orientation about the world's vertical by a small angle, radians.
    void turnHeading(float angle);
    void followNoise(Vec3 gyro, Vec3 accel, float dt);
    bool stillnessIsRest() const;
    bool heldTurnIsMovement(Vec3 gyro, float dt) const;
    void enterRest();
    void leaveRest();

    FilterSettings settings_;
    Quat q_;
    bool initialised_ = false;

    Vec3 bias_;
    float biasWeight_ = 0;
    Vec3 restPriorBias_;
    float restPriorWeight_ = 0;
    Vec3 restGyroSum_;
    long restCount_ = 0;
    long restSamplesSinceSave_ = 0;

    Vec3 gyroMean_;
    Vec3 accelMean_;
    float stillTime_ = 0;
    Vec3 stillGyroSum_;
    long stillCount_ = 0;
    bool resting_ = false;

    // The latest samples of a rest, kept until the remote moves again: the first samples of a
    // slow movement pass for stillness until the rest ends.
    struct Held {
        Vec3 gyro; // as measured, part of the bias average
        Vec3 turn; // rotation not applied while held
    };
    static constexpr int kHeld = 64;
    Held held_[kHeld];
    int heldNext_ = 0;
    int heldCount_ = 0;
    Vec3 heldGyroSum_;
    // Variance of the rate's noise per axis, (rad/s)^2, followed while the remote is still.
    float noiseVariance_ = 0;
    float accelNoiseVariance_ = 0; // g^2 per axis
    // Uncertainty of the tilt, rad^2 per horizontal axis.
    float tiltVariance_ = 0;
    long noiseSamples_ = 0;
    // The world's up as the body saw it, integrated over the movement since the last rest
    // (seconds), and how long that movement has lasted.
    Vec3 movedUp_;
    float movedTime_ = 0;
    int doubtfulStretches_ = 0;
};

} // namespace motion
