#pragma once

#include <QString>

// The motion library's data folder ("dcd" in the documents folder), stored once at start-up by
// the application and read by the motion-processing thread when it starts (it exports it as
// FME_DCD_PATH). Safe from any thread.
class SLMotionDataPath {
  public:
    static void store(const QString& path);
    // Empty until stored, or when the folder could not be created.
    static QString path();
};
