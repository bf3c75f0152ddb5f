#include "motion/MotionEngine.h"

#include "motion/BiasWriter.h"

namespace motion {

namespace {
// A gap longer than this many seconds is a pause in the stream, not lost samples.
constexpr float kLongestGap = 0.25f;
// Rest long enough to be worth remembering, and how often a long rest is written down.
constexpr float kSaveAfterRest = 1.0f;
constexpr float kSaveEveryRest = 30.0f;
} // namespace

MotionEngine::MotionEngine(uint8_t identity, const Calibration& calibration)
    : calibration_(calibration), filter_(calibration.filter), biasStore_(identity),
      samplePeriod_(1.0f / calibration.sampleRate) {
    for (int i = 0; i < 9; ++i) {
        gyroMatrix_[i] = calibration.gyroAxes[i] * calibration.gyroScale;
        accelMatrix_[i] = calibration.accelAxes[i] * calibration.accelScale;
    }
    filter_.setBias(calibration.gyroBias, 0);
    // A save of this remote's bias may still be on its way to the file.
    BiasWriter::shared().flush();
    if (auto stored = biasStore_.load())
        filter_.setBias(stored->bias, stored->weight);
}

void MotionEngine::setRestHold(bool hold) {
    FilterSettings settings = calibration_.filter;
    settings.restHold = hold;
    if (settings.restHold == calibration_.filter.restHold)
        return;
    calibration_.filter = settings;
    const Vec3 bias = filter_.bias();
    const float weight = filter_.biasWeight();
    filter_ = OrientationFilter(settings);
    filter_.setBias(bias, weight);
}

void MotionEngine::recenter() {
    // Taken with the next sample, so that the very next position is the centre.
    recenterPending_ = true;
}

float MotionEngine::elapsed(int32_t counter) {
    const uint16_t now = static_cast<uint16_t>(counter);
    const float period = samplePeriod_;
    if (!haveCounter_) {
        haveCounter_ = true;
        lastCounter_ = now;
        return period;
    }
    const uint16_t steps = static_cast<uint16_t>(now - lastCounter_);
    lastCounter_ = now;
    // A repeated counter or a jump past the longest gap counts as one sample's time.
    if (steps == 0 || steps * period > kLongestGap)
        return period;
    return steps * period;
}

MotionEngine::Step MotionEngine::process(int32_t counter, const int16_t accel[3], const int16_t gyro[3]) {
    const bool wasResting = filter_.resting();
    filter_.update(Calibration::apply(gyroMatrix_, Calibration::counts(gyro)),
                   Calibration::apply(accelMatrix_, Calibration::counts(accel)) - calibration_.accelBias,
                   elapsed(counter));
    if (recenterPending_ && filter_.initialised()) {
        pointing_.recenter(filter_.orientation().forward());
        recenterPending_ = false;
    }
    saveBiasIfDue(wasResting);
    return {pointing_.update(filter_.orientation().forward()), filter_.resting() != wasResting,
            filter_.resting()};
}

void MotionEngine::saveBiasIfDue(bool wasResting) {
    const float learned = static_cast<float>(filter_.restSamplesSinceSave()) * samplePeriod_;
    const bool restEnded = wasResting && !filter_.resting();
    if ((restEnded && learned >= kSaveAfterRest) || learned >= kSaveEveryRest) {
        // Written on the writer's thread: this is the sample the user starts moving with.
        BiasWriter::shared().post(biasStore_, {filter_.bias(), filter_.biasWeight()});
        filter_.markBiasSaved();
    }
}

} // namespace motion
