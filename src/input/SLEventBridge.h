#pragma once

#include "SLZodivozuzEvent.h"

#include <functional>
#include <string>

class SLHIDEventHandler;
class SLNoiseFilter;

// The presenter callback's two halves: the input-thread half moves each event to the main
// queue; the main-thread half hands it to the HID event handler and the noise filter.
namespace SLEventBridge {

// The main-thread work for one event. Returns nothing; an absent handler or filter is skipped.
using MainThreadDelivery = std::function<void(const SLZodivozuzEvent&)>;

// A hidcallback that captures the seven values and submits deliver to the main queue; nothing
// else happens on the calling thread. Made on the main thread, and released there.
SLHIDCallback makeCallback(MainThreadDelivery deliver);

// Main thread: the two debug lines, the six state calls in order, then the filter (when there
// is one: a delegate that went away filters and moves nothing).
void deliver(const SLZodivozuzEvent& event, SLHIDEventHandler* handler, SLNoiseFilter* filter);

// The --trace-events line for an event.
std::string traceLine(const SLZodivozuzEvent& event);

} // namespace SLEventBridge
