#include "FmeHarness.h"
#include "motion/FmeDevice.h"

#include <gtest/gtest.h>

TEST(FmeApi, FixedPointConversion) {
    struct Case {
        int32_t bits;
        float value;
        int32_t expected;
    };
    const Case cases[] = {
        {16, 1.0f, 65536},      {16, -0.5f, -32768}, {0, 2.6f, 3},  {16, 1e9f, INT32_MAX},
        {16, -1e9f, INT32_MIN}, {31, 1.0f, 0},       {-1, 1.0f, 0}, {16, NAN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fme_setFloat32(c.bits, c.value), c.expected) << c.bits << " " << c.value;
}

TEST(FmeApi, CastsCheckTheRecordKind) {
    fme_ExtendedCursorOutput cursor{};
    cursor.header = {FME_TYPE_EXTENDED_CURSOR_OUTPUT, FME_OUTPUT_CURSOR, 1, sizeof cursor, 0};
    const auto* output = reinterpret_cast<const fme_Output*>(&cursor);
    EXPECT_EQ(fme_ExtendedCursor_downCastConstOutput(output), &cursor);
    cursor.header.kind = 3;
    EXPECT_EQ(fme_ExtendedCursor_downCastConstOutput(output), nullptr);

    fme_ActivityClassificationStatus status{};
    status.header = {FME_TYPE_STATUS, FME_STATUS_ACTIVITY, 1, sizeof status, 0};
    const auto* generic = reinterpret_cast<const fme_StructStatus*>(&status);
    EXPECT_TRUE(fme_StructStatus_isA(generic, 4));
    EXPECT_FALSE(fme_StructStatus_isA(generic, 5));
    EXPECT_EQ(fme_ActivityClassification_downCastConstStatus(generic), &status);
    EXPECT_FALSE(fme_StructStatus_isA(nullptr, 4));
}

TEST(FmeApi, ConfigurationsRoundTripAndRefuseNonsense) {
    FmeHarness harness;
    fme_DeviceConfig device;
    fme_Device_initConfig(&device);
    ASSERT_EQ(fme_Device_getConfig(harness.device(), fme_Device_upCastConfig(&device)), FME_OK);
    device.blocks = 0x66;
    device.decimation = 0;
    device.powerMode = 0;
    device.inputDepth = 8;
    EXPECT_EQ(fme_Device_setConfig(harness.device(), fme_Device_upCastConfig(&device)), FME_OK);
    device.powerMode = 2;
    EXPECT_LT(fme_Device_setConfig(harness.device(), fme_Device_upCastConfig(&device)), 0);

    fme_ExtendedCursorConfig cursor;
    fme_ExtendedCursor_initConfig(&cursor);
    ASSERT_EQ(fme_Device_getConfig(harness.device(), fme_ExtendedCursor_upCastConfig(&cursor)), FME_OK);
    EXPECT_EQ(cursor.scale, 65536);
    EXPECT_NEAR(cursor.fieldOfView, 0.5396f, 1e-3f);
    cursor.fieldOfView = NAN;
    EXPECT_LT(fme_Device_setConfig(harness.device(), fme_ExtendedCursor_upCastConfig(&cursor)), 0);

    EXPECT_LT(fme_Device_getConfig(nullptr, fme_Device_upCastConfig(&device)), 0);
    fme_ExtendedCursorCommand command;
    fme_ExtendedCursor_initCommand(&command);
    command.code = 99;
    EXPECT_LT(fme_Device_sendCommand(harness.device(), fme_ExtendedCursor_upCastCommand(&command)), 0);
    command.code = FME_CURSOR_COMMAND_REGION; // zero width
    EXPECT_LT(fme_Device_sendCommand(harness.device(), fme_ExtendedCursor_upCastCommand(&command)), 0);
}

TEST(FmeApi, DeviceCreationRefusesABadCalibrationTable) {
    FmeHarness harness;
    struct Case {
        const char* name;
        int offset;
        uint8_t bytes[4];
    };
    const Case cases[] = {
        {"size word", 0, {0x10, 0x01, 5, 0}},
        {"version", 2, {6, 0, 0, 0}},
        {"NaN gyro scale", 4, {0x00, 0x00, 0xC0, 0x7F}},
        {"zero sample rate", 12, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        fme_ManualDeviceConfig manual;
        fme_ManualDevice_initConfig(&manual);
        uint8_t table[272];
        motion::writeDefaultCalibration(table);
        std::memcpy(table + c.offset, c.bytes, c.offset == 0 ? 4 : (c.offset == 2 ? 2 : 4));
        std::memcpy(manual.scd, table, 260);
        fme_Domain* domain = fme_DomainFactory_createDomain(116);
        EXPECT_EQ(fme_Domain_createDevice(domain, fme_ManualDevice_upCastConfig(&manual)), nullptr) << c.name;
        fme_DomainFactory_destroyDomain(domain);
    }
    EXPECT_EQ(fme_DomainFactory_createDomain(0), nullptr);
}

TEST(FmeApi, InputBeforeOpenIsRefusedAndListenersUnregister) {
    FmeHarness harness;
    fme_DeviceSupport6AGOutput six;
    fme_DeviceSupport6AG_initOutput(&six);
    const fme_Output* inputs[] = {fme_DeviceSupport6AG_upCastOutput(&six)};
    EXPECT_EQ(fme_Device_sendInput(harness.device(), 1, inputs, nullptr), 1);
    EXPECT_LT(fme_Device_sendInput(harness.device(), -1, inputs, nullptr), 0);
    EXPECT_LT(fme_Device_unregisterDeviceListener(harness.device(), nullptr, nullptr, nullptr), 0);
}

TEST(FmeApi, ADestroyedDeviceIsRemovedAndForeignOrBusyDestroysAreRefused) {
    FmeHarness harness;
    FmeHarness other;
    fme_Domain* domain = harness.domain();
    EXPECT_EQ(fme_Domain_destroyDevice(domain, other.device()), FME_ERROR_ARGUMENT);
    EXPECT_EQ(fme_Domain_destroyDevice(domain, nullptr), FME_ERROR_ARGUMENT);
    domain->processing = true;
    EXPECT_EQ(fme_Domain_destroyDevice(domain, harness.device()), FME_ERROR_STATE);
    domain->processing = false;
    EXPECT_EQ(fme_Domain_destroyDevice(domain, harness.device()), FME_OK);
    EXPECT_TRUE(domain->devices.empty());
    EXPECT_EQ(fme_Domain_process(domain), FME_OK);
}
