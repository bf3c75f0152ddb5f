#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <string>

// The motion library's data folder ("dcd" in the documents folder). Stored once at start-up by
// the application on the main thread, before any other thread runs: storing also exports it as
// FME_DCD_PATH, where the motion engine looks for it, and the environment is not touched again.
class SLMotionDataPath {
  public:
    static constexpr size_t kEnvironmentSize = 4096;
    // "FME_DCD_PATH=", the path and its terminating zero must fit the buffer.
    static constexpr size_t kLongestDataPath = 4082;

    // Main thread, before the input threads start. A path too long for the variable is logged
    // at Alert and not exported (the engine then keeps nothing between runs).
    static void store(const QString& path);
    // Empty until stored, or when the folder could not be created. Safe from any thread.
    static QString path();
    // Whether the last store put the variable into the environment.
    static bool exported();

    // Writes "FME_DCD_PATH=<path>" into the zeroed buffer; false, leaving it empty, when the
    // path is too long for it.
    static bool formatVariable(const std::string& path, std::array<char, kEnvironmentSize>& buffer);
};
