// The record interpreter on arbitrary reports: each input is a run of reports, each one a length
// byte (0..64) and that many report bytes, interpreted in order as the motion-processing thread
// would, with a motion device created whenever the interpreter asks for one.
#include "input/SLRecordInterpreter.h"

#include <cstdlib>
#include <cstring>

namespace {

struct CountingMotion final : SLMotionHandOff {
    bool device = false;
    void createDevice(uint8_t) override { device = true; }
    bool hasDevice() const override { return device; }
    void motionReset() override {}
    void feedMotion(const SLReportRecord& record) override {
        if (record.type != SLReportRecord::Motion)
            std::abort(); // only motion samples reach the engine
    }
};

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SLInputState state;
    CountingMotion motion;
    SLRecordInterpreter interpreter(state, [](const SLZodivozuzEvent& event) {
        check(event.dongleInsert == 1);
        check(event.dx == 0 && event.dy == 0);
        check(event.customizedPressed <= 2 && event.cursorPressed <= 1);
    });
    size_t at = 0;
    while (at < size) {
        const size_t length = std::min<size_t>(data[at] % 65, size - at - 1);
        ++at;
        const SLReportRecord record = SLReportRecord::fromReport(data + at, length);
        at += length;
        interpreter.interpret(record, &motion);
        if (state.createDeviceRequest.exchange(false))
            motion.createDevice(state.identityByte.load());
        // A short press is raised for its one event only.
        check(state.hotButtonState.load() == 0 || state.hotButtonState.load() == 2);
        check(state.pointerButtonState.load() <= 1);
    }
    return 0;
}
