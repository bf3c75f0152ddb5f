#include "input/SLEventBridge.h"

#include "input/SLPresenterEventPort.h"
#include "input/SLPresenterEventReceiver.h"
#include "log/UTLog.h"

#include <cstdio>
#include <memory>

SLPresenterInfo SLPresenterInfo::decode(uint64_t info) {
    SLPresenterInfo decoded;
    if (info < 256) {
        decoded.battery = static_cast<uint8_t>(info);
        return decoded;
    }
    std::string version;
    for (int i = 0; i < 8; ++i) {
        const auto byte = static_cast<char>((info >> (8 * i)) & 0xFF);
        if (byte != 0)
            version.push_back(byte);
    }
    decoded.firmwareVersion = std::move(version);
    return decoded;
}

SLHIDCallback SLEventBridge::makeCallback(MainThreadDelivery deliver) {
    auto port = std::make_shared<SLPresenterEventPort>(std::move(deliver));
    return [port](const SLZodivozuzEvent& event) { port->post(event); };
}

void SLEventBridge::deliver(const SLZodivozuzEvent& event, SLPresenterEventReceiver* receiver,
                            SLNoiseFilter* filter) {
    UTTagLogDebug(UTLogTagPointer, "(%d, %d, %d, %d)", event.dongleInsert, event.pairState,
                  event.customizedPressed, event.cursorPressed);
    UTTagLogDebug(UTLogTagPointer, "%.0f, %.0f", static_cast<double>(event.dx),
                  static_cast<double>(event.dy));
    if (receiver != nullptr) {
        receiver->receiveDongleInsertChanged(event.dongleInsert != 0);
        receiver->receivePairStateChanged(event.pairState);
        const SLPresenterInfo info = SLPresenterInfo::decode(event.info);
        if (info.battery)
            receiver->receiveBattery(*info.battery);
        if (info.firmwareVersion)
            receiver->receiveFirmwareVersion(*info.firmwareVersion);
        receiver->didPressHotButton(static_cast<SLHotButtonState>(event.customizedPressed));
        receiver->didPressPointerButton(event.cursorPressed != 0);
    }
    if (filter != nullptr)
        filter->pass(event, receiver);
}

std::string SLEventBridge::traceLine(const SLZodivozuzEvent& event) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "presenter-event dongleInsert=%d pairState=%d dx=%d dy=%d customizedPressed=%u "
                  "cursorPressed=%u info=%llu",
                  event.dongleInsert, event.pairState, event.dx, event.dy, event.customizedPressed,
                  event.cursorPressed, static_cast<unsigned long long>(event.info));
    return line;
}

SLEventBridge& SLEventBridge::sharedInstance() {
    // Lives for the whole run: the input threads' callbacks end here until the process ends.
    static SLEventBridge* const instance = new SLEventBridge;
    return *instance;
}

SLHIDCallback SLEventBridge::hidcallback() {
    return makeCallback([this](const SLZodivozuzEvent& event) { receive(event); });
}

void SLEventBridge::receive(const SLZodivozuzEvent& event) {
    if (traceEvents_) {
        std::printf("%s\n", traceLine(event).c_str());
        std::fflush(stdout);
    }
    deliver(event, receiver_, &noiseFilter_);
}
