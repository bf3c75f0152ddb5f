#include "input/SLRecordInterpreter.h"
#include "platform/hid/VirtualReceiverProtocol.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

SLReportRecord record(uint8_t type, uint8_t subCode, std::vector<uint8_t> payload = {},
                      uint8_t identity = 7) {
    const auto report = SLVirtualReceiver::makeReport(static_cast<SLVirtualReceiver::ReportType>(type),
                                                      identity, subCode, payload);
    return SLReportRecord::fromReport(report.data(), report.size());
}

struct RecordingMotion final : SLMotionHandOff {
    bool device = false;
    int resets = 0;
    int fed = 0;
    std::vector<uint8_t> created;
    void createDevice(uint8_t identityByte) override { created.push_back(identityByte); }
    bool hasDevice() const override { return device; }
    void motionReset() override { ++resets; }
    void feedMotion(const SLReportRecord&) override { ++fed; }
};

struct InterpreterRig {
    SLInputState state;
    std::vector<SLZodivozuzEvent> events;
    SLRecordInterpreter interpreter{state, [this](const SLZodivozuzEvent& e) { events.push_back(e); }};
};

} // namespace

TEST(SLReportRecord, ReadsLittleEndianWordsAndOnlyTheBytesThatExist) {
    const uint8_t full[19] = {9, 8, 7, 0x34, 0x12, 0xFF, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const SLReportRecord a = SLReportRecord::fromReport(full, sizeof full);
    EXPECT_EQ(a.byte0, 9);
    EXPECT_EQ(a.type, 8);
    EXPECT_EQ(a.identity, 7);
    EXPECT_EQ(a.w[0], 0x1234);
    EXPECT_EQ(a.subCode(), 0x34);
    EXPECT_EQ(a.w[1], 0x00FF);
    EXPECT_EQ(a.w[7], 0x0C0B);

    // The virtual presenter writes words the same way round.
    const auto words = SLVirtualReceiver::makeWordReport(SLVirtualReceiver::Motion, 5,
                                                         {0x1234, 0xFFFF, 3, 4, 5, 6, 7, 0x8001});
    const SLReportRecord c = SLReportRecord::fromReport(words.data(), words.size());
    EXPECT_EQ(c.type, SLReportRecord::Motion);
    EXPECT_EQ(c.identity, 5);
    EXPECT_EQ(c.w[0], 0x1234);
    EXPECT_EQ(c.w[1], 0xFFFF);
    EXPECT_EQ(c.w[7], 0x8001);

    // A four-byte report: the missing bytes read as 0, nothing is read past the end.
    const SLReportRecord b = SLReportRecord::fromReport(full, 4);
    EXPECT_EQ(b.w[0], 0x0034);
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(b.w[k], 0) << k;
}

TEST(SLRecordInterpreter, StatusAndButtonRecordsSetTheStateAndSendTheirEvents) {
    using E = SLZodivozuzEvent;
    struct Case {
        const char* name;
        SLReportRecord record;
        std::optional<E> event; // with pair state 1 and info 42 before the record
        uint8_t hotAfter;
        uint8_t pointerAfter;
        uint64_t infoAfter;
    };
    const Case cases[] = {
        {"paired", record(8, 177), E{1, 1, 0, 0, 0, 0, 42}, 0, 0, 42},
        {"battery", record(8, 186, {0, 57}), E{1, 1, 0, 0, 0, 0, 57}, 0, 0, 57},
        {"firmware", record(8, 187, {0, 'V', '1', '.', '2', '3', '4', '5', '6'}),
         E{1, 1, 0, 0, 0, 0, 0x36353433322E3156ULL}, 0, 0, 0x36353433322E3156ULL},
        {"unknown status", record(8, 100), std::nullopt, 0, 0, 42},
        {"pointer down", record(3, 4), E{1, 1, 0, 0, 0, 1, 42}, 0, 1, 42},
        {"pointer up", record(3, 5), E{1, 1, 0, 0, 0, 0, 42}, 0, 0, 42},
        {"hot hold", record(3, 7), E{1, 1, 0, 0, 2, 0, 42}, 2, 0, 42},
        {"hot release", record(3, 8), E{1, 1, 0, 0, 0, 0, 42}, 0, 0, 42},
        {"hot short", record(3, 9), E{1, 1, 0, 0, 1, 0, 42}, 0, 0, 42},
        {"button 6", record(3, 6), std::nullopt, 0, 0, 42},
        {"button 3", record(3, 3), std::nullopt, 0, 0, 42},
        {"button 10", record(3, 10), std::nullopt, 0, 0, 42},
        {"other type", record(5, 9), std::nullopt, 0, 0, 42},
    };
    for (const Case& c : cases) {
        InterpreterRig rig;
        rig.state.pairState = 1;
        rig.state.infoValue = 42;
        rig.interpreter.interpret(c.record, nullptr);
        ASSERT_EQ(rig.events.size(), c.event ? 1u : 0u) << c.name;
        if (c.event) {
            EXPECT_EQ(rig.events[0], *c.event) << c.name;
        }
        EXPECT_EQ(rig.state.hotButtonState, c.hotAfter) << c.name;
        EXPECT_EQ(rig.state.pointerButtonState, c.pointerAfter) << c.name;
        EXPECT_EQ(rig.state.infoValue, c.infoAfter) << c.name;
    }
}

// A battery or firmware report while a button is held must not read as its release: the handler
// would dismiss the pointer and show it again at the screen's centre.
TEST(SLRecordInterpreter, StatusRecordsCarryTheButtonsAsTheyAreHeld) {
    using E = SLZodivozuzEvent;
    struct Case {
        const char* name;
        SLReportRecord record;
        E event; // pair state 1, info 42, hot button held (2) and pointer button held (1) before
        uint64_t infoAfter;
    };
    const Case cases[] = {
        {"paired", record(8, 177), E{1, 1, 0, 0, 2, 1, 42}, 42},
        {"battery", record(8, 186, {0, 57}), E{1, 1, 0, 0, 2, 1, 57}, 57},
        {"firmware", record(8, 187, {0, 'V', '1', '.', '2', '3', '4', '5', '6'}),
         E{1, 1, 0, 0, 2, 1, 0x36353433322E3156ULL}, 0x36353433322E3156ULL},
    };
    for (const Case& c : cases) {
        InterpreterRig rig;
        rig.state.pairState = 1;
        rig.state.infoValue = 42;
        rig.state.hotButtonState = 2;
        rig.state.pointerButtonState = 1;
        rig.interpreter.interpret(c.record, nullptr);
        ASSERT_EQ(rig.events.size(), 1u) << c.name;
        EXPECT_EQ(rig.events[0], c.event) << c.name;
        EXPECT_EQ(rig.state.hotButtonState, 2) << c.name;
        EXPECT_EQ(rig.state.pointerButtonState, 1) << c.name;
        EXPECT_EQ(rig.state.infoValue, c.infoAfter) << c.name;
    }
}

TEST(SLRecordInterpreter, ABatteryReportDuringAPointerHoldKeepsThePointerHeld) {
    InterpreterRig rig;
    rig.interpreter.interpret(record(8, 177), nullptr);
    rig.interpreter.interpret(record(3, 4), nullptr); // pointer down
    rig.interpreter.interpret(record(8, 186, {0, 80}), nullptr);
    rig.interpreter.interpret(record(3, 5), nullptr); // pointer up
    std::vector<uint8_t> pointer;
    for (const SLZodivozuzEvent& e : rig.events)
        pointer.push_back(e.cursorPressed);
    EXPECT_EQ(pointer, (std::vector<uint8_t>{0, 1, 1, 0}));
    EXPECT_EQ(rig.events[2].info, 80u);
}

TEST(SLRecordInterpreter, PairedStatusRaisesThePairState) {
    InterpreterRig rig;
    rig.interpreter.interpret(record(8, 177), nullptr);
    EXPECT_EQ(rig.state.pairState, 1);
    EXPECT_EQ(rig.events.at(0).pairState, 1);
}

TEST(SLRecordInterpreter, FirstStatusButtonOrMotionRecordCapturesTheIdentityOnce) {
    for (uint8_t type : {uint8_t(8), uint8_t(3), uint8_t(1)}) {
        InterpreterRig rig;
        rig.interpreter.interpret(record(type, 100, {}, 7), nullptr);
        EXPECT_TRUE(rig.state.identityCaptured) << int(type);
        EXPECT_TRUE(rig.state.createDeviceRequest) << int(type);
        rig.state.createDeviceRequest = false;
        rig.interpreter.interpret(record(type, 100, {}, 9), nullptr);
        EXPECT_EQ(rig.state.identityByte, 7) << int(type);
        EXPECT_FALSE(rig.state.createDeviceRequest) << int(type);
    }
}

TEST(SLRecordInterpreter, IdentityStatusRequestsANewDeviceEvenAfterCapture) {
    InterpreterRig rig;
    rig.interpreter.interpret(record(3, 5, {}, 7), nullptr);
    rig.state.createDeviceRequest = false;
    rig.events.clear();
    rig.interpreter.interpret(record(8, 185, {}, 12), nullptr);
    EXPECT_EQ(rig.state.identityByte, 12);
    EXPECT_TRUE(rig.state.createDeviceRequest);
    EXPECT_TRUE(rig.events.empty());
}

TEST(SLRecordInterpreter, PointerPressBeforeTheDeviceResetsTheFirstMotionAfterIt) {
    InterpreterRig rig;
    RecordingMotion motion;
    rig.interpreter.interpret(record(3, 4), &motion); // no device yet
    EXPECT_TRUE(rig.state.resetPending);
    rig.interpreter.interpret(record(1, 0), &motion); // still none: dropped
    EXPECT_EQ(motion.fed + motion.resets, 0);

    motion.device = true;
    rig.interpreter.interpret(record(1, 0), &motion); // the reset instead of the sample
    rig.interpreter.interpret(record(1, 0), &motion);
    EXPECT_EQ(motion.resets, 1);
    EXPECT_EQ(motion.fed, 1);
    EXPECT_FALSE(rig.state.resetPending);

    rig.interpreter.interpret(record(3, 4), &motion); // with a device: reset at once
    EXPECT_EQ(motion.resets, 2);
    EXPECT_FALSE(rig.state.resetPending);
}
