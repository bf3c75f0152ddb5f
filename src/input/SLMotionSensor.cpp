#include "input/SLMotionSensor.h"

#include "input/SLReportRecord.h"
#include "log/UTLog.h"
#include "motion/Calibration.h"
#include "motion/include/fme.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The engine's callbacks carry no context: they reach the one sensor through this.
std::atomic<SLMotionSensor*> theSensor{nullptr};

constexpr int32_t kCommandRegion = 7;
constexpr int32_t kCommandRecenter = 4;

int32_t sendCommand(fme_Device* device, int32_t code, bool withRegion) {
    fme_ExtendedCursorCommand command;
    fme_ExtendedCursor_initCommand(&command);
    command.code = code;
    if (withRegion) {
        const int32_t region[8] = {0, 0, SLMotionSensor::kWidth, SLMotionSensor::kHeight,
                                   0, 0, SLMotionSensor::kWidth, SLMotionSensor::kHeight};
        std::memcpy(command.args, region, sizeof region);
    }
    return fme_Device_sendCommand(device, fme_ExtendedCursor_upCastCommand(&command));
}

int32_t sendRegion(fme_Device* device) {
    return sendCommand(device, kCommandRegion, true);
}

} // namespace

SLMotionSensor::SLMotionSensor(SLInputState& state, SLHIDCallback sendEvent,
                               const CalibrationTable& calibration)
    : state_(state), sendEvent_(std::move(sendEvent)), calibration_(calibration) {}

SLMotionSensor::~SLMotionSensor() {
    if (domain_ != nullptr)
        fme_DomainFactory_destroyDomain(domain_);
    SLMotionSensor* self = this;
    theSensor.compare_exchange_strong(self, nullptr);
}

float SLMotionSensor::fieldOfView() {
    const double aspect = static_cast<double>(kWidth) / static_cast<double>(kHeight);
    return static_cast<float>(2.0 * std::atan2(std::sin(std::atan(aspect)) * 90.0 * 0.5, 138.0));
}

const SLMotionSensor::CalibrationTable& SLMotionSensor::calibrationTable() {
    static const CalibrationTable table = [] {
        CalibrationTable bytes{};
        motion::writeDefaultCalibration(bytes.data());
        return bytes;
    }();
    return table;
}

void SLMotionSensor::threadStarted() {
    theSensor.store(this);
    fme_core_initialize();
    fme_bundle_initialize();
    fme_ext_initialize();
    domain_ = fme_DomainFactory_createDomain(116);
    fme_Domain_registerDomainListener(domain_, &domainEvent, &deviceAdded, &deviceRemoved, nullptr, nullptr,
                                      nullptr);
}

void SLMotionSensor::createDevice(uint8_t identityByte) {
    const uint8_t identity[8] = {identityByte, 2, 3, 4, 5, 6, 7, 8};
    const CalibrationTable& scd = calibration_;
    uint16_t size;
    std::memcpy(&size, scd.data(), sizeof size);

    fme_ManualDeviceConfig config;
    fme_ManualDevice_initConfig(&config);
    // Both hold for the built-in table; anything else is a programming error.
    if (!(sizeof(config.scd) > size)) {
        std::fprintf(stderr, "stagelume: calibration table of %u bytes does not fit\n", size);
        std::abort();
    }
    std::memcpy(config.identity, identity, sizeof identity);
    std::memcpy(config.scd, scd.data(), size);
    // The device of the previous identity goes first: the domain would run it on every sample
    // for the rest of the process.
    if (device_ != nullptr) {
        fme_Domain_destroyDevice(domain_, device_);
        device_ = nullptr;
    }
    device_ = fme_Domain_createDevice(domain_, fme_ManualDevice_upCastConfig(&config));
}

void SLMotionSensor::domainEvent(fme_Domain*, void*) {}

void SLMotionSensor::deviceAdded(fme_Device* device, void*) {
    fme_DeviceConfig config;
    fme_Device_initConfig(&config);
    if (fme_Device_getConfig(device, fme_Device_upCastConfig(&config)) < 0)
        return;
    config.blocks = 0x66;
    config.decimation = 0;
    config.powerMode = 0;
    config.inputDepth = 8;
    if (fme_Device_setConfig(device, fme_Device_upCastConfig(&config)) < 0)
        return;
    if (fme_Device_open(device) < 0)
        return;
    fme_Device_registerDeviceListener(device, &deviceStatus, &deviceReady, nullptr, &cursorOutput, nullptr);
}

void SLMotionSensor::deviceRemoved(fme_Device* device, void*) {
    fme_Device_unregisterDeviceListener(device, &deviceStatus, &deviceReady, &cursorOutput);
}

void SLMotionSensor::deviceStatus(fme_Device*, const fme_StructStatus* status) {
    // Nothing is taken from the activity status; looking at it keeps the listener complete.
    if (fme_StructStatus_isA(status, FME_STATUS_ACTIVITY))
        (void)fme_ActivityClassification_downCastConstStatus(status);
}

void SLMotionSensor::deviceReady(fme_Device* device) {
    if (SLMotionSensor* sensor = theSensor.load())
        sensor->configureCursor(device);
}

void SLMotionSensor::configureCursor(fme_Device* device) {
    // Four steps in this order; a configuration that cannot be read ends its own step only.
    setUpCursor(device);
    setCursorScale(device);
    sendRegion(device);
    setUpActivityClassifier(device);
}

void SLMotionSensor::setUpCursor(fme_Device* device) {
    fme_ExtendedCursorConfig cursor;
    fme_ExtendedCursor_initConfig(&cursor);
    if (fme_Device_getConfig(device, fme_ExtendedCursor_upCastConfig(&cursor)) < 0)
        return;
    cursor.fieldOfView = fieldOfView();
    cursor.pointingMode = 3;
    cursor.restHold = 3;
    if (sendRegion(device) >= 0)
        fme_Device_setConfig(device, fme_ExtendedCursor_upCastConfig(&cursor));
}

void SLMotionSensor::setCursorScale(fme_Device* device) {
    const int32_t scale = fme_setFloat32(16, 1.0f);
    fme_ExtendedCursorConfig cursor;
    fme_ExtendedCursor_initConfig(&cursor);
    if (fme_Device_getConfig(device, fme_ExtendedCursor_upCastConfig(&cursor)) < 0)
        return;
    cursor.scale = scale;
    fme_Device_setConfig(device, fme_ExtendedCursor_upCastConfig(&cursor));
}

void SLMotionSensor::setUpActivityClassifier(fme_Device* device) {
    fme_ActivityClassificationConfig activity;
    fme_ActivityClassification_initConfig(&activity);
    if (fme_Device_getConfig(device, fme_ActivityClassification_upCastConfig(&activity)) < 0)
        return;
    activity.reports = 3;
    fme_Device_setConfig(device, fme_ActivityClassification_upCastConfig(&activity));
}

void SLMotionSensor::motionReset() {
    if (device_ == nullptr)
        return;
    sendRegion(device_);
    sendCommand(device_, kCommandRecenter, false);
}

void SLMotionSensor::feedMotion(const SLReportRecord& record) {
    if (device_ == nullptr)
        return;
    fme_DeviceSupport6AGOutput sample;
    fme_DeviceSupport6AG_initOutput(&sample);
    sample.counter = static_cast<int16_t>(record.w[0]);
    sample.flags = record.w[1];
    for (int axis = 0; axis < 3; ++axis) {
        sample.accel[axis] = static_cast<int16_t>(record.w[5 + axis]);
        sample.gyro[axis] = static_cast<int16_t>(record.w[2 + axis]);
    }
    fme_DeviceSupport6AGFormat sampleFormat;
    fme_DeviceSupport6AG_initFormat(&sampleFormat);

    fme_ButtonActivityOutput buttons;
    std::memset(&buttons, 0, sizeof buttons);
    fme_ButtonActivity_initOutput(&buttons);
    buttons.buttons = 0x80000000u;
    buttons.changed = 0;
    fme_ButtonActivityFormat buttonFormat;
    fme_ButtonActivity_initFormat(&buttonFormat);

    const fme_Output* inputs[] = {fme_DeviceSupport6AG_upCastOutput(&sample),
                                  fme_ButtonActivity_upCastOutput(&buttons)};
    const fme_Format* formats[] = {fme_DeviceSupport6AG_upCastFormat(&sampleFormat),
                                   fme_ButtonActivity_upCastFormat(&buttonFormat)};
    fme_Device_sendInput(device_, 2, inputs, formats);
    fme_Domain_process(domain_);
}

void SLMotionSensor::cursorOutput(fme_Device*, int32_t count, const fme_Output* const* outputs) {
    if (SLMotionSensor* sensor = theSensor.load())
        sensor->handleCursorOutputs(count, outputs);
}

void SLMotionSensor::handleCursorOutputs(int32_t count, const fme_Output* const* outputs) {
    for (int32_t i = 0; i < count; ++i) {
        if (outputs[i] == nullptr || outputs[i]->header.kind != FME_OUTPUT_CURSOR)
            continue;
        const fme_ExtendedCursorOutput* cursor = fme_ExtendedCursor_downCastConstOutput(outputs[i]);
        if (cursor == nullptr || (cursor->x == lastX_ && cursor->y == lastY_))
            continue;
        // The cursor space's y grows downwards; a presenter event's dy grows upwards.
        const int32_t dx = cursor->x - lastX_;
        const int32_t dy = lastY_ - cursor->y;
        lastX_ = cursor->x;
        lastY_ = cursor->y;
        if (sendEvent_)
            sendEvent_(SLZodivozuzEvent{1, state_.pairState.load(), dx, dy, state_.hotButtonState.load(),
                                        state_.pointerButtonState.load(), state_.infoValue.load()});
    }
}
