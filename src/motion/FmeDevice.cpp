#include "motion/FmeDevice.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint8_t kAllBlocks =
    FME_BLOCK_SIX_AXIS_INPUT | FME_BLOCK_ORIENTATION | FME_BLOCK_CURSOR | FME_BLOCK_ACTIVITY;
constexpr size_t kMaxInputDepth = 64;
// The field of view across the region when nobody sets one: about 30.9 degrees.
constexpr float kDefaultFieldOfView = 0.53961f;

template <typename Record> int32_t copyOut(const Record& from, fme_Config* to) {
    if (to->header.size < sizeof(Record))
        return FME_ERROR_ARGUMENT;
    std::memcpy(to, &from, sizeof(Record));
    return FME_OK;
}

template <typename Record> bool readIn(const fme_Config* from, Record& to) {
    if (from->header.size < sizeof(Record))
        return false;
    std::memcpy(&to, from, sizeof(Record));
    return true;
}
} // namespace

fme_Device::fme_Device(fme_Domain* owner, uint32_t id, const fme_ManualDeviceConfig& manual,
                       const motion::Calibration& calibration)
    : domain(owner), manual_(manual), engine_(manual.identity[0], calibration) {
    fme_Device_initConfig(&config_);
    config_.deviceId = id;
    config_.blocks = kAllBlocks;
    fme_ExtendedCursor_initConfig(&cursor_);
    cursor_.scale = fme_setFloat32(16, 1.0f);
    cursor_.fieldOfView = kDefaultFieldOfView;
    cursor_.pointingMode = FME_POINTING_ABSOLUTE;
    cursor_.restHold = 3;
    fme_ActivityClassification_initConfig(&activity_);
    applyCursorConfig();
}

int32_t fme_Device::getConfig(fme_Config* config) const {
    switch (config->header.structType) {
    case FME_TYPE_DEVICE_CONFIG:
        return copyOut(config_, config);
    case FME_TYPE_MANUAL_DEVICE_CONFIG:
        return copyOut(manual_, config);
    case FME_TYPE_EXTENDED_CURSOR_CONFIG:
        return copyOut(cursor_, config);
    case FME_TYPE_ACTIVITY_CONFIG:
        return copyOut(activity_, config);
    default:
        return FME_ERROR_TYPE;
    }
}

int32_t fme_Device::setConfig(const fme_Config* config) {
    switch (config->header.structType) {
    case FME_TYPE_DEVICE_CONFIG: {
        fme_DeviceConfig incoming;
        if (!readIn(config, incoming) || incoming.powerMode != 0 || incoming.inputDepth == 0 ||
            incoming.inputDepth > kMaxInputDepth)
            return FME_ERROR_ARGUMENT;
        incoming.deviceId = config_.deviceId;
        config_ = incoming;
        return FME_OK;
    }
    case FME_TYPE_EXTENDED_CURSOR_CONFIG: {
        fme_ExtendedCursorConfig incoming;
        if (!readIn(config, incoming) || incoming.scale <= 0 || !(incoming.fieldOfView > 0.01f) ||
            !(incoming.fieldOfView < 3.0f) || (incoming.pointingMode != 0 && incoming.pointingMode != 3) ||
            incoming.restHold < 0 || incoming.restHold > 5)
            return FME_ERROR_ARGUMENT;
        cursor_ = incoming;
        applyCursorConfig();
        return FME_OK;
    }
    case FME_TYPE_ACTIVITY_CONFIG:
        return readIn(config, activity_) ? FME_OK : FME_ERROR_ARGUMENT;
    case FME_TYPE_MANUAL_DEVICE_CONFIG:
        return FME_ERROR_UNSUPPORTED; // fixed when the device is created
    default:
        return FME_ERROR_TYPE;
    }
}

void fme_Device::applyCursorConfig() {
    engine_.setFieldOfView(cursor_.fieldOfView);
    engine_.setGain(static_cast<float>(cursor_.scale) / 65536.0f);
    engine_.setRestHold(cursor_.restHold > 0);
}

int32_t fme_Device::sendCommand(const fme_Command* command) {
    if (command->header.structType != FME_TYPE_EXTENDED_CURSOR_COMMAND ||
        command->header.size < sizeof(fme_ExtendedCursorCommand))
        return FME_ERROR_TYPE;
    const auto* cursor = reinterpret_cast<const fme_ExtendedCursorCommand*>(command);
    switch (cursor->code) {
    case FME_CURSOR_COMMAND_REGION: {
        const int32_t* a = cursor->args;
        if (a[2] <= 0 || a[3] <= 0)
            return FME_ERROR_ARGUMENT;
        engine_.setRegion({a[0], a[1], a[2], a[3]});
        return FME_OK;
    }
    case FME_CURSOR_COMMAND_RECENTER:
        engine_.recenter();
        return FME_OK;
    default:
        return FME_ERROR_UNSUPPORTED;
    }
}

int32_t fme_Device::queueInput(int32_t count, const fme_Output* const* inputs) {
    if (!open)
        return FME_ERROR_STATE;
    int32_t accepted = 0;
    for (int32_t i = 0; i < count; ++i) {
        const fme_Output* input = inputs[i];
        if (input == nullptr || input->header.structType != FME_TYPE_SIX_AXIS_OUTPUT ||
            input->header.size < sizeof(fme_DeviceSupport6AGOutput))
            continue;
        if (queued_.size() >= config_.inputDepth)
            queued_.erase(queued_.begin());
        queued_.push_back(*reinterpret_cast<const fme_DeviceSupport6AGOutput*>(input));
        ++accepted;
    }
    return accepted;
}

void fme_Device::announceActivity(bool resting) {
    const uint8_t wanted = resting ? FME_ACTIVITY_REPORT_REST : FME_ACTIVITY_REPORT_MOTION;
    if ((activity_.reports & wanted) == 0 || (config_.blocks & FME_BLOCK_ACTIVITY) == 0)
        return;
    fme_ActivityClassificationStatus status{};
    status.header = {FME_TYPE_STATUS, FME_STATUS_ACTIVITY, 1, sizeof status, 0};
    status.activity = resting ? FME_ACTIVITY_REST : FME_ACTIVITY_MOTION;
    forEachListener([&](const Listener& l) {
        if (l.onStatus != nullptr)
            l.onStatus(this, reinterpret_cast<const fme_StructStatus*>(&status));
    });
}

void fme_Device::process() {
    if (!open || queued_.empty())
        return;
    if (!readyAnnounced) {
        readyAnnounced = true;
        forEachListener([&](const Listener& l) {
            if (l.onReady != nullptr)
                l.onReady(this);
        });
    }
    const bool cursorOn =
        (config_.blocks & FME_BLOCK_CURSOR) != 0 && cursor_.pointingMode == FME_POINTING_ABSOLUTE;
    outputs_.clear();
    // Swapping two buffers keeps the steady state free of allocations.
    processing_.clear();
    processing_.swap(queued_);
    for (const fme_DeviceSupport6AGOutput& sample : processing_) {
        const motion::MotionEngine::Step step = engine_.process(sample.counter, sample.accel, sample.gyro);
        if (step.activityChanged)
            announceActivity(step.resting);
        if (!cursorOn || (decimationCount_++ % (config_.decimation + 1u)) != 0)
            continue;
        fme_ExtendedCursorOutput output{};
        output.header = {FME_TYPE_EXTENDED_CURSOR_OUTPUT, FME_OUTPUT_CURSOR, 1, sizeof output, 0};
        output.sampleCounter = static_cast<uint32_t>(sample.counter);
        output.x = step.position.x;
        output.y = step.position.y;
        outputs_.push_back(output);
    }
    if (outputs_.empty())
        return;
    outputPointers_.clear();
    for (const fme_ExtendedCursorOutput& output : outputs_)
        outputPointers_.push_back(reinterpret_cast<const fme_Output*>(&output));
    forEachListener([&](const Listener& l) {
        if (l.onOutputs != nullptr)
            l.onOutputs(this, static_cast<int32_t>(outputPointers_.size()), outputPointers_.data());
    });
}
