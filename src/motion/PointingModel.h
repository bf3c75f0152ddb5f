#pragma once

#include "motion/Vector3.h"

#include <cstdint>

namespace motion {

struct CursorRegion {
    int32_t x = 0, y = 0, width = 5120, height = 3200;
};

// Where the remote points, as a position in the cursor region: the point where its forward axis
// meets a virtual screen seen under the field of view across the region's width, centred on a
// reference direction. Heading and elevation are taken apart (turning about the vertical moves
// across, raising the tip moves up), so rolling the wrist at a fixed aim does not move the
// pointer. At an edge the reference slides along, so turning back responds at once.
class PointingModel {
  public:
    PointingModel();

    void setFieldOfView(float radians);
    void setGain(float gain);
    void setRegion(CursorRegion region);
    // The current aim becomes the region's centre.
    void recenter(Vec3 forward);

    struct Position {
        int32_t x, y;
    };
    Position update(Vec3 forward);

  private:
    // Derives the projection's constants from the region, field of view and gain.
    void place();
    static float tanElevation(Vec3 forward, float horizontal);

    CursorRegion region_;
    float tanHalfFov_ = 0.27655f;
    float gain_ = 1.0f;
    // Units per unit of tangent, the region's centre and its last units across and down.
    float scale_, centreX_, centreY_, left_, top_, right_, bottom_;
    bool hasReference_ = false;
    // Reference heading as a horizontal unit vector, and the tangent of the reference elevation.
    float refX_ = 1, refY_ = 0;
    float refTanElevation_ = 0;
};

} // namespace motion
