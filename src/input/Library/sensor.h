#pragma once

#include "input/SLInputState.h"
#include "input/SLMotionHandOff.h"
#include "input/SLZodivozuzEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct fme_Domain;
struct fme_Device;
struct fme_Output;
struct fme_StructStatus;

// The motion pipeline: runs our motion engine on the motion-processing thread. It exports the
// engine's data folder, creates the domain and the motion device, configures the cursor when
// the device is ready, feeds it the remote's six-axis samples and turns each new cursor
// position into a presenter event carrying the movement. Motion-processing thread only, except
// construction. One per process: the engine's callbacks carry no context.
class SLMotionSensor final : public SLMotionHandOff {
  public:
    // The virtual cursor space the engine points into.
    static constexpr int32_t kWidth = 5120;
    static constexpr int32_t kHeight = 3200;
    static constexpr size_t kEnvironmentSize = 4096;
    // "FME_DCD_PATH=", the path and its terminating zero must fit the buffer.
    static constexpr size_t kLongestDataPath = 4082;

    SLMotionSensor(SLInputState& state, SLHIDCallback sendEvent, std::string dataPath);
    ~SLMotionSensor() override;
    SLMotionSensor(const SLMotionSensor&) = delete;
    SLMotionSensor& operator=(const SLMotionSensor&) = delete;

    void threadStarted() override;
    void createDevice(uint8_t identityByte) override;
    bool hasDevice() const override { return device_ != nullptr; }
    void motionReset() override;
    void feedMotion(const SLReportRecord& record) override;

    // The field of view across the virtual space, in radians (about 30.9 degrees).
    static float fieldOfView();
    // The built-in calibration table handed to every device (size word 260, version 5).
    static const std::array<uint8_t, 272>& calibrationTable();
    // Writes "FME_DCD_PATH=<path>" into the zeroed buffer; false, leaving it empty, when the
    // path is too long for it.
    static bool formatDataPathVariable(const std::string& path, std::array<char, kEnvironmentSize>& buffer);

    // The cursor-output listener's work: one presenter event per changed position.
    void handleCursorOutputs(int32_t count, const fme_Output* const* outputs);
    bool dataPathExported() const { return environmentExported_; }

  private:
    static void domainEvent(fme_Domain* domain, void* context);
    static void deviceAdded(fme_Device* device, void* context);
    static void deviceRemoved(fme_Device* device, void* context);
    static void deviceStatus(fme_Device* device, const fme_StructStatus* status);
    static void deviceReady(fme_Device* device);
    static void cursorOutput(fme_Device* device, int32_t count, const fme_Output* const* outputs);

    void exportDataPath();
    void configureCursor(fme_Device* device);
    static void setUpCursor(fme_Device* device);
    static void setCursorScale(fme_Device* device);
    static void setUpActivityClassifier(fme_Device* device);

    SLInputState& state_;
    SLHIDCallback sendEvent_;
    std::string dataPath_;
    // Handed to putenv, so it lives as long as the sensor (in the app, as long as the thread).
    std::array<char, kEnvironmentSize> environment_{};
    bool environmentExported_ = false;
    fme_Domain* domain_ = nullptr;
    fme_Device* device_ = nullptr;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
};
