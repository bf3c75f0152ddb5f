// Initialisers and casts of the engine's records, and the byte positions callers rely on.
#include "motion/include/fme.h"

#include <cmath>
#include <cstddef>
#include <cstring>

static_assert(sizeof(fme_StructHeader) == 16);
static_assert(offsetof(fme_StructHeader, kind) == 2);
static_assert(offsetof(fme_DeviceConfig, blocks) == 0x20);
static_assert(offsetof(fme_DeviceConfig, decimation) == 0x2C);
static_assert(offsetof(fme_DeviceConfig, powerMode) == 0x2E);
static_assert(offsetof(fme_DeviceConfig, inputDepth) == 0x36);
static_assert(offsetof(fme_ManualDeviceConfig, identity) == 0x20);
static_assert(offsetof(fme_ManualDeviceConfig, scd) == 0x2C);
static_assert(sizeof(fme_ManualDeviceConfig::scd) == 276);
static_assert(offsetof(fme_ExtendedCursorConfig, scale) == 0x6C);
static_assert(offsetof(fme_ExtendedCursorConfig, fieldOfView) == 0x84);
static_assert(offsetof(fme_ExtendedCursorConfig, pointingMode) == 0x88);
static_assert(offsetof(fme_ExtendedCursorConfig, restHold) == 0x90);
static_assert(offsetof(fme_ExtendedCursorCommand, code) == 0x20);
static_assert(offsetof(fme_ExtendedCursorCommand, args) == 0x24 &&
              sizeof(fme_ExtendedCursorCommand::args) == 32);
static_assert(offsetof(fme_ActivityClassificationConfig, reports) == 0x2C);
static_assert(offsetof(fme_DeviceSupport6AGOutput, counter) == 0x10);
static_assert(offsetof(fme_DeviceSupport6AGOutput, flags) == 0x14);
static_assert(offsetof(fme_DeviceSupport6AGOutput, accel) == 0x16);
static_assert(offsetof(fme_DeviceSupport6AGOutput, gyro) == 0x1C);
static_assert(offsetof(fme_ButtonActivityOutput, buttons) == 0x10);
static_assert(offsetof(fme_ButtonActivityOutput, changed) == 0x18);
static_assert(offsetof(fme_ExtendedCursorOutput, x) == 0x14);
static_assert(offsetof(fme_ExtendedCursorOutput, y) == 0x18);

namespace {

template <typename Record> void initRecord(Record* record, uint16_t type, uint8_t kind = 0) {
    if (record == nullptr)
        return;
    std::memset(record, 0, sizeof *record);
    record->header.structType = type;
    record->header.kind = kind;
    record->header.version = 1;
    record->header.size = sizeof *record;
}

template <typename Base, typename Record> Base* upCast(Record* record) {
    return reinterpret_cast<Base*>(record);
}

template <typename Record, typename Base>
const Record* downCast(const Base* base, uint16_t type, uint8_t kind) {
    if (base == nullptr || base->header.structType != type || base->header.kind != kind ||
        base->header.size < sizeof(Record))
        return nullptr;
    return reinterpret_cast<const Record*>(base);
}

} // namespace

extern "C" {

int32_t fme_setFloat32(int32_t fractionBits, float value) {
    if (fractionBits < 0 || fractionBits > 30 || !std::isfinite(value))
        return 0;
    const double scaled = std::round(static_cast<double>(value) * static_cast<double>(1u << fractionBits));
    if (scaled >= 2147483647.0)
        return INT32_MAX;
    if (scaled <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(scaled);
}

void fme_Device_initConfig(fme_DeviceConfig* config) {
    initRecord(config, FME_TYPE_DEVICE_CONFIG);
    if (config != nullptr)
        config->inputDepth = 8;
}
fme_Config* fme_Device_upCastConfig(fme_DeviceConfig* config) {
    return upCast<fme_Config>(config);
}

void fme_ManualDevice_initConfig(fme_ManualDeviceConfig* config) {
    initRecord(config, FME_TYPE_MANUAL_DEVICE_CONFIG);
}
fme_Config* fme_ManualDevice_upCastConfig(fme_ManualDeviceConfig* config) {
    return upCast<fme_Config>(config);
}

void fme_ExtendedCursor_initConfig(fme_ExtendedCursorConfig* config) {
    initRecord(config, FME_TYPE_EXTENDED_CURSOR_CONFIG);
}
fme_Config* fme_ExtendedCursor_upCastConfig(fme_ExtendedCursorConfig* config) {
    return upCast<fme_Config>(config);
}

void fme_ExtendedCursor_initCommand(fme_ExtendedCursorCommand* command) {
    initRecord(command, FME_TYPE_EXTENDED_CURSOR_COMMAND);
}
fme_Command* fme_ExtendedCursor_upCastCommand(fme_ExtendedCursorCommand* command) {
    return upCast<fme_Command>(command);
}
const fme_ExtendedCursorOutput* fme_ExtendedCursor_downCastConstOutput(const fme_Output* output) {
    return downCast<fme_ExtendedCursorOutput>(output, FME_TYPE_EXTENDED_CURSOR_OUTPUT, FME_OUTPUT_CURSOR);
}

void fme_ActivityClassification_initConfig(fme_ActivityClassificationConfig* config) {
    initRecord(config, FME_TYPE_ACTIVITY_CONFIG);
}
fme_Config* fme_ActivityClassification_upCastConfig(fme_ActivityClassificationConfig* config) {
    return upCast<fme_Config>(config);
}
const fme_ActivityClassificationStatus*
fme_ActivityClassification_downCastConstStatus(const fme_StructStatus* status) {
    return downCast<fme_ActivityClassificationStatus>(status, FME_TYPE_STATUS, FME_STATUS_ACTIVITY);
}
int32_t fme_StructStatus_isA(const fme_StructStatus* status, int32_t kind) {
    return status != nullptr && status->header.structType == FME_TYPE_STATUS && status->header.kind == kind;
}

void fme_DeviceSupport6AG_initOutput(fme_DeviceSupport6AGOutput* output) {
    initRecord(output, FME_TYPE_SIX_AXIS_OUTPUT, FME_OUTPUT_SIX_AXIS);
}
void fme_DeviceSupport6AG_initFormat(fme_DeviceSupport6AGFormat* format) {
    initRecord(format, FME_TYPE_SIX_AXIS_FORMAT);
}
fme_Output* fme_DeviceSupport6AG_upCastOutput(fme_DeviceSupport6AGOutput* output) {
    return upCast<fme_Output>(output);
}
fme_Format* fme_DeviceSupport6AG_upCastFormat(fme_DeviceSupport6AGFormat* format) {
    return upCast<fme_Format>(format);
}

void fme_ButtonActivity_initOutput(fme_ButtonActivityOutput* output) {
    initRecord(output, FME_TYPE_BUTTON_OUTPUT, FME_OUTPUT_BUTTON);
}
void fme_ButtonActivity_initFormat(fme_ButtonActivityFormat* format) {
    initRecord(format, FME_TYPE_BUTTON_FORMAT);
}
fme_Output* fme_ButtonActivity_upCastOutput(fme_ButtonActivityOutput* output) {
    return upCast<fme_Output>(output);
}
fme_Format* fme_ButtonActivity_upCastFormat(fme_ButtonActivityFormat* format) {
    return upCast<fme_Format>(format);
}

} // extern "C"
