#pragma once

#include "input/SLMotionSensor.h"

#include <QString>

// The user's own calibration table for the remote's sensor: a 272-byte file in the layout
// motion/include/fme_formats.h describes (size word 260, version 5, then the floats), kept as
// "ReceiverCalibration.scd" in the data folder. For remotes whose sensor reads differently from
// the built-in table's; without the file every device gets the built-in table.
class SLCalibrationFile {
  public:
    static constexpr const char* kFileName = "ReceiverCalibration.scd";

    // The table in the file at path; the built-in one when there is no file, and also, with an
    // Alert line saying why, when the file is not a table the motion engine accepts.
    static SLMotionSensor::CalibrationTable read(const QString& path);
};
