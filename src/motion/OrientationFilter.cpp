#include "motion/OrientationFilter.h"

#include <algorithm>

namespace motion {

namespace {
// Time constant of the running means the stillness test compares against.
constexpr float kMeanTime = 0.08f;
// Force within this band of 1 g is taken as gravity alone.
constexpr float kGravityBand = 0.15f;
// Once the bias is known, a steady rate further than this from it is a slow turn, not rest.
constexpr float kKnownBiasBand = 0.02f;
// A resting remote whose averaged rate strays this far from the bias (rad/s) is moving.
constexpr float kRestDrift = 0.01f;
// A bias never stands for more rest samples than this, so it keeps following temperature.
constexpr float kMaxBiasWeight = 4000.0f;
// While resting the tilt may settle faster.
constexpr float kRestGainFactor = 4.0f;
// A resting remote tilted this far off (radians) is levelled at kFarTiltRate (1/s).
constexpr float kFarTilt = 0.05f;
constexpr float kFarTiltRate = 20.0f;
} // namespace

OrientationFilter::OrientationFilter(const FilterSettings& settings) : settings_(settings) {}

void OrientationFilter::setBias(Vec3 bias, float weight) {
    if (!bias.finite() || bias.norm() > settings_.maxBias)
        return;
    bias_ = bias;
    biasWeight_ = std::clamp(weight, 0.0f, kMaxBiasWeight);
}

void OrientationFilter::initialiseFrom(Vec3 accel) {
    q_ = Quat{};
    const float n = accel.norm();
    if (n > 0.5f && n < 1.5f) {
        // Level heading, tilt from gravity: the shortest turn of body up onto the measured up.
        const Vec3 up = accel * (1.0f / n);
        const Vec3 axis = Vec3{0, 0, 1}.cross(up);
        const float c = std::clamp(up.z, -1.0f, 1.0f);
        const float s = axis.norm();
        if (s > 1e-6f)
            q_.rotateBy(axis * (-std::atan2(s, c) / s));
    }
    gyroMean_ = bias_;
    accelMean_ = accel;
    initialised_ = true;
}

void OrientationFilter::update(Vec3 gyro, Vec3 accel, float dt) {
    if (!gyro.finite() || !accel.finite() || !(dt > 0) || !std::isfinite(dt))
        return;
    dt = std::min(dt, 0.1f);
    if (!initialised_)
        initialiseFrom(accel);

    detectRest(gyro, accel, dt);
    Vec3 rate = gyro - bias_;

    if (resting_ && settings_.restHold) {
        // The sample that begins a rest still belongs to the stillness before it: it turns the
        // orientation; later ones are held back for a possible replay.
        if (heldCount_ > 0)
            held_[heldNext_].turn = rate * dt;
        else
            q_.rotateBy(rate * dt);
        settleTilt(dt);
    } else {
        const float force = accel.norm();
        if (std::abs(force - 1.0f) < kGravityBand) {
            // Pull the tilt towards gravity; the correction is horizontal, so heading is untouched.
            const Vec3 error = (accel * (1.0f / force)).cross(q_.upInBody());
            // Far off and held quiet (after a knock or a saturated burst): level quickly.
            const bool quietFarOff = error.norm() > kFarTilt && rate.norm() < settings_.restGyro;
            rate += error * (quietFarOff ? kFarTiltRate : settings_.gain);
        }
        q_.rotateBy(rate * dt);
    }
    if (!q_.finite())
        initialiseFrom(accel);
}

void OrientationFilter::settleTilt(float dt) {
    // At rest the force averaged over the whole rest is gravity, nearly free of noise: the tilt
    // follows it, quickly while far off, gently once close.
    if (restCount_ <= 0)
        return;
    const Vec3 mean = restAccelSum_ * (1.0f / static_cast<float>(restCount_));
    const float force = mean.norm();
    if (!(force > 0.5f))
        return;
    const Vec3 error = (mean * (1.0f / force)).cross(q_.upInBody());
    const float rate = error.norm() > kFarTilt ? kFarTiltRate : settings_.gain * kRestGainFactor;
    q_.rotateBy(error * std::min(1.0f, rate * dt));
}

void OrientationFilter::detectRest(Vec3 gyro, Vec3 accel, float dt) {
    const float k = std::min(1.0f, dt / kMeanTime);
    gyroMean_ += (gyro - gyroMean_) * k;
    accelMean_ += (accel - accelMean_) * k;

    bool still;
    if (resting_) {
        // Resting ends as soon as the rate leaves the learned bias, even slowly.
        still = (gyro - bias_).norm() < settings_.restGyro &&
                (accel - accelMean_).norm() < settings_.restAccel && (gyroMean_ - bias_).norm() < kRestDrift;
    } else {
        // A bias learned over half a second or more is trusted to tell a slow turn from rest.
        const float steadyBand =
            biasWeight_ >= 0.5f * settings_.sampleRate ? kKnownBiasBand : settings_.maxBias;
        still = (gyro - gyroMean_).norm() < settings_.restGyro &&
                (accel - accelMean_).norm() < settings_.restAccel &&
                (gyroMean_ - bias_).norm() < steadyBand && std::abs(accelMean_.norm() - 1.0f) < kGravityBand;
    }
    if (!still) {
        stillTime_ = 0;
        stillGyroSum_ = {};
        stillAccelSum_ = {};
        stillCount_ = 0;
        if (resting_)
            leaveRest();
        return;
    }
    stillTime_ += dt;
    if (!resting_) {
        stillGyroSum_ += gyro;
        stillAccelSum_ += accel;
        ++stillCount_;
        if (stillTime_ < settings_.restTime)
            return;
        enterRest();
    } else {
        restGyroSum_ += gyro;
        restAccelSum_ += accel;
        ++restCount_;
        ++restSamplesSinceSave_;
        heldNext_ = (heldNext_ + 1) % kHeld;
        held_[heldNext_] = {gyro, {}};
        heldCount_ = std::min(heldCount_ + 1, kHeld);
    }
    learnBias();
}

void OrientationFilter::learnBias() {
    const float weight = restPriorWeight_ + static_cast<float>(restCount_);
    if (weight <= 0)
        return;
    bias_ = (restPriorBias_ * restPriorWeight_ + restGyroSum_) * (1.0f / weight);
    biasWeight_ = std::min(weight, kMaxBiasWeight);
}

void OrientationFilter::enterRest() {
    resting_ = true;
    restPriorBias_ = bias_;
    restPriorWeight_ = biasWeight_;
    // The still stretch that led here was rest too: it seeds the average.
    restGyroSum_ = stillGyroSum_;
    restAccelSum_ = stillAccelSum_;
    restCount_ = stillCount_;
    restSamplesSinceSave_ += stillCount_;
    for (Held& h : held_)
        h = {};
    heldCount_ = 0;
}

void OrientationFilter::leaveRest() {
    resting_ = false;
    // The last samples of a rest may already be the start of the movement that ended it. Its
    // onset is where the rate, summed backwards along the movement's direction, peaks: before
    // it the sum only gathers noise. Samples from the onset on are taken back out of the bias
    // and their turn is applied now.
    Vec3 direction = gyroMean_ - bias_;
    if (direction.norm() < 1e-6f)
        direction = held_[heldNext_].gyro - bias_;
    const float length = direction.norm();
    int onset = 0;
    if (length > 1e-6f) {
        direction = direction * (1.0f / length);
        float sum = 0, best = 0;
        for (int i = 0; i < heldCount_; ++i) {
            sum += (held_[(heldNext_ - i + kHeld) % kHeld].gyro - bias_).dot(direction);
            if (sum > best) {
                best = sum;
                onset = i + 1;
            }
        }
    }
    Vec3 replay;
    for (int i = 0; i < onset; ++i) {
        const Held& h = held_[(heldNext_ - i + kHeld) % kHeld];
        restGyroSum_ = restGyroSum_ - h.gyro;
        replay += h.turn;
    }
    restCount_ -= onset;
    restSamplesSinceSave_ = std::max(0L, restSamplesSinceSave_ - onset);
    learnBias();
    q_.rotateBy(replay);
    for (Held& h : held_)
        h = {};
    heldCount_ = 0;
}

} // namespace motion
