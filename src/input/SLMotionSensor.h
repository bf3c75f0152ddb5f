#pragma once

#include "input/SLInputState.h"
#include "input/SLMotionHandOff.h"
#include "input/SLZodivozuzEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>

struct fme_Domain;
struct fme_Device;
struct fme_Output;
struct fme_StructStatus;

// The motion pipeline: runs our motion engine on the motion-processing thread. It creates the
// domain and the motion device (the engine finds its data folder in FME_DCD_PATH, exported by
// SLMotionDataPath at start-up), configures the cursor when
// the device is ready, feeds it the remote's six-axis samples and turns each new cursor
// position into a presenter event carrying the movement. Motion-processing thread only, except
// construction. One per process: the engine's callbacks carry no context.
class SLMotionSensor final : public SLMotionHandOff {
  public:
    // The virtual cursor space the engine points into.
    static constexpr int32_t kWidth = 5120;
    static constexpr int32_t kHeight = 3200;
    using CalibrationTable = std::array<uint8_t, 272>;

    // Every device gets the given calibration table (the built-in one unless the user keeps
    // their own, see SLCalibrationFile).
    SLMotionSensor(SLInputState& state, SLHIDCallback sendEvent,
                   const CalibrationTable& calibration = calibrationTable());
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
    static const CalibrationTable& calibrationTable();

    // The cursor-output listener's work: one presenter event per changed position.
    void handleCursorOutputs(int32_t count, const fme_Output* const* outputs);
    // The engine's domain: a new identity replaces the device in it, never adds one.
    const fme_Domain* domain() const { return domain_; }

  private:
    static void domainEvent(fme_Domain* domain, void* context);
    static void deviceAdded(fme_Device* device, void* context);
    static void deviceRemoved(fme_Device* device, void* context);
    static void deviceStatus(fme_Device* device, const fme_StructStatus* status);
    static void deviceReady(fme_Device* device);
    static void cursorOutput(fme_Device* device, int32_t count, const fme_Output* const* outputs);

    void configureCursor(fme_Device* device);
    static void setUpCursor(fme_Device* device);
    static void setCursorScale(fme_Device* device);
    static void setUpActivityClassifier(fme_Device* device);

    SLInputState& state_;
    SLHIDCallback sendEvent_;
    CalibrationTable calibration_;
    fme_Domain* domain_ = nullptr;
    fme_Device* device_ = nullptr;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
};
