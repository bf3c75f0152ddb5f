/* Stagelume motion engine: turns the remote's six-axis samples into an absolute pointer position.
 *
 * A plain C interface. Every record (configuration, command, output, format, status) starts with
 * the same 16-byte header and is initialised by its init function, then passed to the generic
 * calls through its upCast function. Byte positions of the fields callers set are fixed and
 * checked at compile time (FmeRecords.cpp). Status codes: 0 or positive = success,
 * negative = failure. See fme_formats.h for the sample layout, units and calibration table.
 *
 * Threading: a domain and its devices belong to one thread. Listener callbacks run on that
 * thread, from inside fme_Domain_createDevice (device added) and fme_Domain_process (device
 * ready, statuses, outputs).
 */
#ifndef FME_H
#define FME_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    FME_OK = 0,
    FME_ERROR_ARGUMENT = -1,
    FME_ERROR_STATE = -2,
    FME_ERROR_TYPE = -3,
    FME_ERROR_UNSUPPORTED = -4,
    FME_ERROR_NOT_INITIALIZED = -5,
};

typedef struct fme_StructHeader {
    uint16_t structType; /* which record this is (FME_TYPE_...) */
    uint8_t kind;        /* outputs: FME_OUTPUT_...; statuses: FME_STATUS_... */
    uint8_t version;
    uint32_t size; /* the whole record, in bytes */
    uint64_t reserved;
} fme_StructHeader;

enum {
    FME_TYPE_DEVICE_CONFIG = 1,
    FME_TYPE_MANUAL_DEVICE_CONFIG = 2,
    FME_TYPE_EXTENDED_CURSOR_CONFIG = 3,
    FME_TYPE_ACTIVITY_CONFIG = 4,
    FME_TYPE_EXTENDED_CURSOR_COMMAND = 10,
    FME_TYPE_SIX_AXIS_OUTPUT = 20,
    FME_TYPE_BUTTON_OUTPUT = 21,
    FME_TYPE_EXTENDED_CURSOR_OUTPUT = 22,
    FME_TYPE_SIX_AXIS_FORMAT = 30,
    FME_TYPE_BUTTON_FORMAT = 31,
    FME_TYPE_STATUS = 40,
};

enum {
    FME_OUTPUT_SIX_AXIS = 1,
    FME_OUTPUT_BUTTON = 2,
    FME_OUTPUT_CURSOR = 9,
};

enum { FME_STATUS_ACTIVITY = 4 };

/* Generic views of the records. */
typedef struct fme_Config {
    fme_StructHeader header;
} fme_Config;
typedef struct fme_Command {
    fme_StructHeader header;
} fme_Command;
typedef struct fme_Output {
    fme_StructHeader header;
} fme_Output;
typedef struct fme_Format {
    fme_StructHeader header;
} fme_Format;
typedef struct fme_StructStatus {
    fme_StructHeader header;
} fme_StructStatus;

typedef struct fme_Domain fme_Domain;
typedef struct fme_Device fme_Device;

/* ---- Device configuration ---------------------------------------------------------------- */
enum {
    FME_BLOCK_SIX_AXIS_INPUT = 0x02,
    FME_BLOCK_ORIENTATION = 0x04,
    FME_BLOCK_CURSOR = 0x20,
    FME_BLOCK_ACTIVITY = 0x40,
};

typedef struct fme_DeviceConfig {
    fme_StructHeader header;
    uint32_t deviceId;     /* 16, read only */
    uint32_t reserved1[3]; /* 20 */
    uint8_t blocks;        /* 32: FME_BLOCK_ bits of the processing chain that run */
    uint8_t reserved2[11]; /* 33 */
    uint8_t decimation;    /* 44: outputs every (decimation + 1)th sample; 0 = every sample */
    uint8_t reserved3;     /* 45 */
    uint8_t powerMode;     /* 46: 0 = always on (the only mode) */
    uint8_t reserved4[7];  /* 47 */
    uint8_t inputDepth;    /* 54: samples held between two process calls, oldest dropped (1..64) */
    uint8_t reserved5[9];  /* 55 */
} fme_DeviceConfig;

/* ---- Manual device configuration (creates a device from an identity and calibration) ----- */
enum { FME_SCD_CAPACITY = 276 };

typedef struct fme_ManualDeviceConfig {
    fme_StructHeader header;
    uint32_t reserved1[4];         /* 16 */
    uint8_t identity[8];           /* 32 */
    uint8_t reserved2[4];          /* 40 */
    uint8_t scd[FME_SCD_CAPACITY]; /* 44: calibration table, size word first */
    uint8_t reserved3[4];          /* 320 */
} fme_ManualDeviceConfig;

/* ---- ExtendedCursor: absolute pointer position ------------------------------------------- */
enum { FME_POINTING_ABSOLUTE = 3 };
enum { FME_CURSOR_COMMAND_RECENTER = 4, FME_CURSOR_COMMAND_REGION = 7 };

typedef struct fme_ExtendedCursorConfig {
    fme_StructHeader header;
    uint8_t reserved1[92]; /* 16 */
    int32_t scale;         /* 108: gain on the pointer's travel, fixed point with 16 fraction bits */
    uint8_t reserved2[20]; /* 112 */
    float fieldOfView;     /* 132: radians seen across the region's width */
    int32_t pointingMode;  /* 136: FME_POINTING_ABSOLUTE, or 0 for no cursor outputs */
    uint8_t reserved3[4];  /* 140 */
    int32_t restHold;      /* 144: 0 = pointer follows every sample; 1..5 = held still at rest */
    uint8_t reserved4[12]; /* 148 */
} fme_ExtendedCursorConfig;

typedef struct fme_ExtendedCursorCommand {
    fme_StructHeader header;
    uint32_t reserved1[4]; /* 16 */
    int32_t code;          /* 32: FME_CURSOR_COMMAND_ */
    int32_t args[8];       /* 36: region: x, y, width, height, given twice */
    uint32_t reserved2;    /* 68 */
} fme_ExtendedCursorCommand;

typedef struct fme_ExtendedCursorOutput {
    fme_StructHeader header; /* kind FME_OUTPUT_CURSOR */
    uint32_t sampleCounter;  /* 16 */
    int32_t x;               /* 20 */
    int32_t y;               /* 24 */
    uint32_t reserved;       /* 28 */
} fme_ExtendedCursorOutput;

/* ---- ActivityClassification: rest and motion ---------------------------------------------- */
enum { FME_ACTIVITY_REPORT_REST = 1, FME_ACTIVITY_REPORT_MOTION = 2 };
enum { FME_ACTIVITY_UNKNOWN = 0, FME_ACTIVITY_REST = 1, FME_ACTIVITY_MOTION = 2 };

typedef struct fme_ActivityClassificationConfig {
    fme_StructHeader header;
    uint8_t reserved1[28]; /* 16 */
    uint8_t reports;       /* 44: FME_ACTIVITY_REPORT_ bits: which changes raise a status */
    uint8_t reserved2[19]; /* 45 */
} fme_ActivityClassificationConfig;

typedef struct fme_ActivityClassificationStatus {
    fme_StructHeader header; /* kind FME_STATUS_ACTIVITY */
    int32_t activity;        /* 16: FME_ACTIVITY_ */
    uint32_t reserved;       /* 20 */
} fme_ActivityClassificationStatus;

/* ---- Inputs --------------------------------------------------------------------------------- */
typedef struct fme_DeviceSupport6AGOutput {
    fme_StructHeader header; /* kind FME_OUTPUT_SIX_AXIS */
    int32_t counter;         /* 16: sample counter, 16 bits significant, wraps */
    uint16_t flags;          /* 20: FME_SAMPLE_ bits (fme_formats.h) */
    int16_t accel[3];        /* 22: x, y, z raw */
    int16_t gyro[3];         /* 28: x, y, z raw */
    uint16_t reserved1;      /* 34 */
    uint32_t reserved2;      /* 36 */
} fme_DeviceSupport6AGOutput;

typedef struct fme_DeviceSupport6AGFormat {
    fme_StructHeader header;
    uint32_t units; /* 16: 0 = raw counts scaled by the device's calibration table */
    uint32_t reserved;
} fme_DeviceSupport6AGFormat;

typedef struct fme_ButtonActivityOutput {
    fme_StructHeader header; /* kind FME_OUTPUT_BUTTON */
    uint64_t buttons;        /* 16: bit 31 = field valid, bits 0..30 = buttons held */
    uint32_t changed;        /* 24: buttons changed since the last sample */
    uint32_t reserved;       /* 28 */
} fme_ButtonActivityOutput;

typedef struct fme_ButtonActivityFormat {
    fme_StructHeader header;
    uint64_t reserved;
} fme_ButtonActivityFormat;

/* ---- Listeners ------------------------------------------------------------------------------ */
typedef void (*fme_DomainEventCallback)(fme_Domain* domain, void* context);
typedef void (*fme_DeviceCallback)(fme_Device* device, void* context);
typedef void (*fme_DeviceEventCallback)(fme_Device* device);
typedef void (*fme_StatusCallback)(fme_Device* device, const fme_StructStatus* status);
typedef void (*fme_OutputCallback)(fme_Device* device, int32_t count, const fme_Output* const* outputs);
typedef void (*fme_ErrorCallback)(fme_Device* device, int32_t error);

/* ---- Functions ------------------------------------------------------------------------------ */
int32_t fme_core_initialize(void);
int32_t fme_bundle_initialize(void);
int32_t fme_ext_initialize(void);

/* domainId must be positive; NULL on failure or before the three initialise calls. */
fme_Domain* fme_DomainFactory_createDomain(int32_t domainId);
void fme_DomainFactory_destroyDomain(fme_Domain* domain);
int32_t fme_Domain_registerDomainListener(fme_Domain* domain, fme_DomainEventCallback onEvent,
                                          fme_DeviceCallback onDeviceAdded,
                                          fme_DeviceCallback onDeviceRemoved, void* eventContext,
                                          void* addedContext, void* removedContext);
/* Creates a device from a manual device configuration; calls device added before returning. */
fme_Device* fme_Domain_createDevice(fme_Domain* domain, const fme_Config* manualConfig);
/* Calls device removed, then frees the device; the handle is invalid afterwards. Not from within
 * the domain's own processing (FME_ERROR_STATE); FME_ERROR_ARGUMENT for a device of another domain. */
int32_t fme_Domain_destroyDevice(fme_Domain* domain, fme_Device* device);
int32_t fme_Domain_process(fme_Domain* domain);

int32_t fme_Device_getConfig(fme_Device* device, fme_Config* config);
int32_t fme_Device_setConfig(fme_Device* device, const fme_Config* config);
int32_t fme_Device_open(fme_Device* device);
int32_t fme_Device_registerDeviceListener(fme_Device* device, fme_StatusCallback onStatus,
                                          fme_DeviceEventCallback onReady, fme_DeviceEventCallback onClosed,
                                          fme_OutputCallback onOutputs, fme_ErrorCallback onError);
/* Removes the listener registered with these three callbacks. */
int32_t fme_Device_unregisterDeviceListener(fme_Device* device, fme_StatusCallback onStatus,
                                            fme_DeviceEventCallback onReady, fme_OutputCallback onOutputs);
int32_t fme_Device_sendCommand(fme_Device* device, const fme_Command* command);
int32_t fme_Device_sendInput(fme_Device* device, int32_t count, const fme_Output* const* inputs,
                             const fme_Format* const* formats);

/* value * 2^fractionBits, rounded and saturated to 32 bits; fractionBits 0..30. */
int32_t fme_setFloat32(int32_t fractionBits, float value);

void fme_Device_initConfig(fme_DeviceConfig* config);
fme_Config* fme_Device_upCastConfig(fme_DeviceConfig* config);
void fme_ManualDevice_initConfig(fme_ManualDeviceConfig* config);
fme_Config* fme_ManualDevice_upCastConfig(fme_ManualDeviceConfig* config);
void fme_ExtendedCursor_initConfig(fme_ExtendedCursorConfig* config);
fme_Config* fme_ExtendedCursor_upCastConfig(fme_ExtendedCursorConfig* config);
void fme_ExtendedCursor_initCommand(fme_ExtendedCursorCommand* command);
fme_Command* fme_ExtendedCursor_upCastCommand(fme_ExtendedCursorCommand* command);
const fme_ExtendedCursorOutput* fme_ExtendedCursor_downCastConstOutput(const fme_Output* output);
void fme_ActivityClassification_initConfig(fme_ActivityClassificationConfig* config);
fme_Config* fme_ActivityClassification_upCastConfig(fme_ActivityClassificationConfig* config);
const fme_ActivityClassificationStatus*
fme_ActivityClassification_downCastConstStatus(const fme_StructStatus* status);
int32_t fme_StructStatus_isA(const fme_StructStatus* status, int32_t kind);
void fme_DeviceSupport6AG_initOutput(fme_DeviceSupport6AGOutput* output);
void fme_DeviceSupport6AG_initFormat(fme_DeviceSupport6AGFormat* format);
fme_Output* fme_DeviceSupport6AG_upCastOutput(fme_DeviceSupport6AGOutput* output);
fme_Format* fme_DeviceSupport6AG_upCastFormat(fme_DeviceSupport6AGFormat* format);
void fme_ButtonActivity_initOutput(fme_ButtonActivityOutput* output);
void fme_ButtonActivity_initFormat(fme_ButtonActivityFormat* format);
fme_Output* fme_ButtonActivity_upCastOutput(fme_ButtonActivityOutput* output);
fme_Format* fme_ButtonActivity_upCastFormat(fme_ButtonActivityFormat* format);

#ifdef __cplusplus
}
#endif

#endif /* FME_H */
