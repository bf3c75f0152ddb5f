#include "input/SLCalibrationFile.h"

#include "log/UTLog.h"
#include "motion/Calibration.h"
#include "motion/include/fme_formats.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {
SLMotionSensor::CalibrationTable refuse(const QString& path, const char* reason) {
    UTLogAlert("Calibration file %@ %@: the built-in calibration is used", path, reason);
    return SLMotionSensor::calibrationTable();
}
} // namespace

SLMotionSensor::CalibrationTable SLCalibrationFile::read(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        UTLogDebug("no calibration file at %@: the built-in calibration is used", path);
        return SLMotionSensor::calibrationTable();
    }
    // Only a regular file is opened: a FIFO or a device would block the start.
    if (!info.isFile())
        return refuse(path, "is not a regular file");
    if (info.size() != FME_SCD_BYTES)
        return refuse(path, "is not 272 bytes long");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(path, "cannot be read");
    const QByteArray bytes = file.read(FME_SCD_BYTES);
    if (bytes.size() != FME_SCD_BYTES)
        return refuse(path, "cannot be read");
    SLMotionSensor::CalibrationTable table{};
    std::memcpy(table.data(), bytes.constData(), table.size());
    if (!motion::Calibration::decode(table.data(), static_cast<uint32_t>(table.size())))
        return refuse(path, "has an unknown size word or version, or values out of range");
    return table;
}
