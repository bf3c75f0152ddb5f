#pragma once

#include "motion/BiasStore.h"
#include "motion/Calibration.h"
#include "motion/OrientationFilter.h"
#include "motion/PointingModel.h"

#include <cstdint>

namespace motion {

// One remote's motion: raw samples in, orientation and pointer position out.
class MotionEngine {
  public:
    MotionEngine(uint8_t identity, const Calibration& calibration);

    struct Step {
        PointingModel::Position position; // first: returned in the register it is computed in
        bool activityChanged;
        bool resting;
    };
    // counter: the sample counter (16 bits significant); raw axes as the remote sent them.
    Step process(int32_t counter, const int16_t accel[3], const int16_t gyro[3]);

    void setRegion(CursorRegion region) { pointing_.setRegion(region); }
    void setFieldOfView(float radians) { pointing_.setFieldOfView(radians); }
    void setGain(float gain) { pointing_.setGain(gain); }
    void setRestHold(bool hold);
    // The aim at the next sample becomes the region's centre.
    void recenter();

    const OrientationFilter& filter() const { return filter_; }

  private:
    float elapsed(int32_t counter);
    void saveBiasIfDue(bool wasResting);

    Calibration calibration_;
    // The calibration's axes times its scale: raw counts to rad/s and g in one product.
    float gyroMatrix_[9], accelMatrix_[9];
    OrientationFilter filter_;
    PointingModel pointing_;
    BiasStore biasStore_;
    float samplePeriod_;
    bool haveCounter_ = false;
    uint16_t lastCounter_ = 0;
    bool recenterPending_ = false;
};

} // namespace motion
