#include "SLEventBridge.h"

#include "SLHIDEventHandler.h"
#include "SLNoiseFilter.h"
#include "SLPresenterEventPort.h"
#include "UTLog.h"

#include <cstdio>
#include <memory>

namespace SLEventBridge {

SLHIDCallback makeCallback(MainThreadDelivery deliver) {
    auto port = std::make_shared<SLPresenterEventPort>(std::move(deliver));
    return [port](int8_t dongleInsert, int16_t pairState, int32_t dx, int32_t dy, uint8_t customizedPressed,
                  uint8_t cursorPressed, uint64_t info) {
        port->post(SLZodivozuzEvent{dongleInsert, pairState, dx, dy, customizedPressed, cursorPressed, info});
    };
}

void deliver(const SLZodivozuzEvent& event, SLHIDEventHandler* handler, SLNoiseFilter* filter) {
    UTTagLogDebug(UTLogTagPointer, "(%d, %d, %d, %d)", event.dongleInsert, event.pairState,
                  event.customizedPressed, event.cursorPressed);
    UTTagLogDebug(UTLogTagPointer, "%.0f, %.0f", static_cast<double>(event.dx),
                  static_cast<double>(event.dy));
    if (handler != nullptr) {
        handler->receiveDongleInsertChanged(event.dongleInsert);
        handler->receivePairStateChanged(event.pairState);
        handler->receiveBattery(event.info);
        handler->receiveFirmwareVersion(event.info);
        handler->didPressHotButton(event.customizedPressed);
        handler->didPressPointerButton(event.cursorPressed);
    }
    if (filter != nullptr)
        filter->pass(event, handler);
}

std::string traceLine(const SLZodivozuzEvent& event) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "presenter-event dongleInsert=%d pairState=%d dx=%d dy=%d customizedPressed=%u "
                  "cursorPressed=%u info=%llu",
                  event.dongleInsert, event.pairState, event.dx, event.dy, event.customizedPressed,
                  event.cursorPressed, static_cast<unsigned long long>(event.info));
    return line;
}

} // namespace SLEventBridge
