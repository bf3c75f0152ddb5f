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
// A held turn this many standard deviations of the noise's random walk is a movement.
constexpr float kHeldSigmas = 6.0f;
// Time constant of the noise estimate kept while resting, seconds.
constexpr float kNoiseTime = 1.0f;
// The least noise assumed, in steps of the resolution: a remote lying still reads whole
// steps, so an exact zero rate stays zero and the first step away is a movement.
constexpr float kResolutionNoise = 0.1f;
// Still stretches in a row that disagree with the bias before it is taken as having moved
// (about four seconds: longer than a hand keeps turning steadily).
constexpr int kDoubtfulStretches = 16;
// The longest movement whose heading a rest's bias corrects, seconds.
constexpr float kCorrectedMovement = 10.0f;
// A bias never stands for more rest samples than this, so it keeps following temperature.
constexpr float kMaxBiasWeight = 4000.0f;
// A hand's own accelerations while it moves, g: the force then is not gravity alone. They grow
// with how fast the hand turns: the sensor sits some 5 cm from the wrist's axis, so a turn at
// w rad/s adds w^2 r of centripetal force, kTurnAcceleration * w^2 in g.
constexpr float kHandAcceleration = 0.005f;
constexpr float kTurnAcceleration = 0.005f;
// The force's noise before any stillness has shown it, g.
constexpr float kUnknownAccelNoise = 0.01f;
// A resting remote tilted this far off (radians) is levelled at kFarTiltRate (1/s).
constexpr float kFarTilt = 0.05f;
constexpr float kFarTiltRate = 20.0f;

// Whether a force of this squared length may be gravity alone.
bool nearGravity(float squaredForce) {
    return squaredForce > (1 - kGravityBand) * (1 - kGravityBand) &&
           squaredForce < (1 + kGravityBand) * (1 + kGravityBand);
}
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
    tiltVariance_ = accelNoiseVariance();
    // A heading started afresh owes nothing to the movement before.
    movedUp_ = {};
    movedTime_ = 0;
    initialised_ = true;
}

void OrientationFilter::update(Vec3 gyro, Vec3 accel, float dt) {
    if (!(gyro + accel).finite() || !(dt > 0) || !std::isfinite(dt))
        return;
    dt = std::min(dt, 0.1f);
    if (!initialised_)
        initialiseFrom(accel);

    detectRest(gyro, accel, dt);
    const Vec3 rate = gyro - bias_;
    Vec3 turn = rate * dt;
    const bool holding = resting_ && settings_.restHold;
    const Vec3 up = q_.upInBody();
    if (holding) {
        // The sample that begins a rest still belongs to the stillness before it: it turns the
        // orientation; later ones are held back for a possible replay.
        if (heldCount_ > 0) {
            held_[heldNext_].turn = turn;
            turn = {};
        }
    } else {
        // The tilt's uncertainty grows by the rate noise integrated over the sample.
        tiltVariance_ += gyroNoiseVariance() * dt * dt;
        // Over a long movement the bias may have drifted (temperature): the next rest's bias
        // says little about its start, so none of it is corrected.
        movedTime_ += dt;
        movedUp_ = movedTime_ < kCorrectedMovement ? movedUp_ + up * dt : Vec3{};
    }
    // The turn's sine and cosine come from the turn alone, while the correction is computed:
    // the correction changes them by far less than a float resolves.
    q_.rotateBy(turn + tiltCorrection(accel, up, turn, rate, dt, !holding), turn.dot(turn));
    if (!q_.finite())
        initialiseFrom(accel);
}

inline Vec3 OrientationFilter::tiltCorrection(Vec3 accel, Vec3 up, Vec3 turn, Vec3 rate, float dt,
                                              bool moving) {
    const float square = accel.dot(accel);
    if (!nearGravity(square))
        return {};
    // The force was measured at the end of the interval the turn covers, so it is compared with
    // the world's up as the body sees it across the turn: the force turned back by the turn (its
    // series to second order: a sample turns at most a few hundredths of a radian) against the
    // up of the orientation before it. Compared untouched, every turn would look like a tilt
    // error of one sample's angle, and the pull would drag the estimate back by the gain times
    // the whole movement (a wrist roll of 90 degrees came out 8 mrad short, which became a
    // heading error).
    const Vec3 once = turn.cross(accel);
    const Vec3 forceBefore = accel + once + turn.cross(once) * 0.5f;
    // The tilt error as a body-frame rotation (radians when small); it is horizontal, so the
    // heading is untouched. The force is turned back rather than the world's up forward: the
    // same comparison (the frames differ by the turn, a second-order change of a small error),
    // and one the orientation does not wait for; nor does it wait for the force's length,
    // divided out last.
    const Vec3 error = forceBefore.cross(up) * (1.0f / std::sqrt(square));
    const float size = error.dot(error);
    // Far off and quiet (after a knock or a saturated burst): level quickly.
    if (size > kFarTilt * kFarTilt && rate.shorterThan(settings_.restGyro)) {
        tiltVariance_ = std::max(tiltVariance_, size);
        return error * std::min(1.0f, kFarTiltRate * dt);
    }
    // Each force sample is weighed against how well the tilt is already known: at rest the
    // weights make the running average of the rest's forces; while moving the uncertainty
    // the rate noise adds is what the force corrects, with at least the configured pull.
    // A fast turn (a wrist roll) makes the force a poor witness of gravity: the configured pull
    // weakens with the square of how much worse it is than at a slow aim.
    if (!moving) {
        const float weight = tiltVariance_ / (tiltVariance_ + accelNoiseVariance());
        tiltVariance_ *= 1.0f - weight;
        return error * weight;
    }
    const float hand = kHandAcceleration + kTurnAcceleration * rate.dot(rate);
    const float weight = tiltVariance_ / (tiltVariance_ + accelNoiseVariance() + hand * hand);
    tiltVariance_ *= 1.0f - weight;
    // The least pull, the gain times the quality (kHandAcceleration / hand) squared: its own
    // division, which runs beside the weight's.
    const float pull = settings_.gain * dt * (kHandAcceleration * kHandAcceleration) / (hand * hand);
    return error * std::max(weight, pull);
}

inline float OrientationFilter::gyroNoiseVariance() const {
    const float floor = settings_.gyroResolution * kResolutionNoise;
    return std::max(noiseVariance_, floor * floor);
}

inline float OrientationFilter::accelNoiseVariance() const {
    if (noiseSamples_ == 0)
        return kUnknownAccelNoise * kUnknownAccelNoise;
    const float floor = settings_.accelResolution * kResolutionNoise;
    return std::max(accelNoiseVariance_, floor * floor);
}

inline void OrientationFilter::detectRest(Vec3 gyro, Vec3 accel, float dt) {
    const float k = std::min(1.0f, dt * (1.0f / kMeanTime));
    gyroMean_ += (gyro - gyroMean_) * k;
    accelMean_ += (accel - accelMean_) * k;

    bool still;
    if (resting_) {
        // Resting ends as soon as the rate leaves the learned bias, even slowly: the turn held
        // back over the latest samples is more than the sensor's noise explains.
        still = (gyro - bias_).shorterThan(settings_.restGyro) &&
                (accel - accelMean_).shorterThan(settings_.restAccel) &&
                (gyroMean_ - bias_).shorterThan(kRestDrift) && !heldTurnIsMovement(gyro, dt);
    } else {
        // A bias learned over half a second or more is trusted to tell a slow turn from rest.
        const float steadyBand =
            biasWeight_ >= 0.5f * settings_.sampleRate ? kKnownBiasBand : settings_.maxBias;
        // The mean rate first: it stays off the bias through a whole movement, so the test
        // decides alone and the same way from sample to sample.
        still = (gyroMean_ - bias_).shorterThan(steadyBand) &&
                (gyro - gyroMean_).shorterThan(settings_.restGyro) &&
                (accel - accelMean_).shorterThan(settings_.restAccel) &&
                nearGravity(accelMean_.dot(accelMean_));
    }
    if (!still) {
        doubtfulStretches_ = 0;
        stillTime_ = 0;
        stillGyroSum_ = {};
        stillCount_ = 0;
        if (resting_)
            leaveRest();
        return;
    }
    countStillness(gyro, accel, dt);
}

void OrientationFilter::countStillness(Vec3 gyro, Vec3 accel, float dt) {
    followNoise(gyro, accel, dt);
    stillTime_ += dt;
    if (!resting_) {
        stillGyroSum_ += gyro;
        ++stillCount_;
        if (stillTime_ < settings_.restTime)
            return;
        if (!stillnessIsRest()) {
            // Start a fresh stretch: a slow turn soon shows itself, a true rest passes.
            stillTime_ = 0;
            stillGyroSum_ = {};
            stillCount_ = 0;
            ++doubtfulStretches_;
            return;
        }
        enterRest();
    } else {
        restGyroSum_ += gyro;
        ++restCount_;
        ++restSamplesSinceSave_;
        heldNext_ = (heldNext_ + 1) % kHeld;
        if (heldCount_ == kHeld)
            heldGyroSum_ = heldGyroSum_ - held_[heldNext_].gyro;
        held_[heldNext_] = {gyro, {}};
        heldGyroSum_ += gyro;
        heldCount_ = std::min(heldCount_ + 1, kHeld);
    }
    learnBias();
}

bool OrientationFilter::stillnessIsRest() const {
    // Once the bias is known, a still stretch whose mean rate is off it by more than noise
    // explains is a slow, steady turn: learning it as bias would bend every later movement.
    // Without a bias yet, or when stretch after stretch says the same, the bias itself moved
    // (temperature) and the stretch is rest.
    if (biasWeight_ < 1 || doubtfulStretches_ >= kDoubtfulStretches)
        return true;
    const float count = static_cast<float>(stillCount_);
    const Vec3 offset = stillGyroSum_ * (1.0f / count) - bias_;
    const float spread =
        kHeldSigmas * kHeldSigmas * gyroNoiseVariance() * (1.0f / count + 1.0f / biasWeight_);
    return offset.dot(offset) <= spread;
}

inline void OrientationFilter::followNoise(Vec3 gyro, Vec3 accel, float dt) {
    // An average over the first samples, then a running one that follows temperature.
    const Vec3 deviation = gyro - gyroMean_;
    ++noiseSamples_;
    const float k = std::max(1.0f / static_cast<float>(noiseSamples_), std::min(1.0f, dt / kNoiseTime));
    noiseVariance_ += (deviation.dot(deviation) / 3 - noiseVariance_) * k;
    const Vec3 accelDeviation = accel - accelMean_;
    accelNoiseVariance_ += (accelDeviation.dot(accelDeviation) / 3 - accelNoiseVariance_) * k;
}

inline bool OrientationFilter::heldTurnIsMovement(Vec3 gyro, float dt) const {
    // The turn the held samples and this one would make, against what noise alone makes over
    // as many samples (a random walk); the rate's resolution is the least noise there is.
    const float samples = static_cast<float>(heldCount_ + 1);
    const Vec3 turn = (heldGyroSum_ + gyro - bias_ * samples) * dt;
    const float limit = kHeldSigmas * kHeldSigmas * gyroNoiseVariance() * dt * dt * samples;
    return turn.dot(turn) > limit;
}

inline void OrientationFilter::learnBias() {
    const float weight = restPriorWeight_ + static_cast<float>(restCount_);
    if (weight <= 0)
        return;
    const Vec3 learned = (restPriorBias_ * restPriorWeight_ + restGyroSum_) * (1.0f / weight);
    // The movement since the last rest turned with the bias known then: a rate off by b turned
    // its heading by b . movedUp_ about the vertical (the tilt is the accelerometer's to
    // correct). The better bias learned now takes back what the change explains.
    turnHeading((bias_ - learned).dot(movedUp_));
    bias_ = learned;
    biasWeight_ = std::min(weight, kMaxBiasWeight);
}

void OrientationFilter::turnHeading(float angle) {
    if (angle == 0)
        return;
    // About the world's vertical, so on the left. The bias moves a little with each rest sample,
    // so the angles are small (milliradians): the series, which the next turn renormalises.
    const float s = 0.5f * angle, c = 1.0f - 0.125f * angle * angle;
    q_ = {c * q_.w - s * q_.z, c * q_.x - s * q_.y, c * q_.y + s * q_.x, c * q_.z + s * q_.w};
}

void OrientationFilter::enterRest() {
    resting_ = true;
    doubtfulStretches_ = 0;
    restPriorBias_ = bias_;
    restPriorWeight_ = biasWeight_;
    // The still stretch that led here was rest too: it seeds the average.
    restGyroSum_ = stillGyroSum_;
    restCount_ = stillCount_;
    restSamplesSinceSave_ += stillCount_;
    for (Held& h : held_)
        h = {};
    heldCount_ = 0;
    heldGyroSum_ = {};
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
    movedUp_ = {};
    movedTime_ = 0;
    q_.rotateBy(replay);
    for (Held& h : held_)
        h = {};
    heldCount_ = 0;
    heldGyroSum_ = {};
}

} // namespace motion
