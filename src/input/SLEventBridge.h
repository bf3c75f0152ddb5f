#pragma once

#include "input/SLNoiseFilter.h"
#include "input/SLZodivozuzEvent.h"

#include <functional>
#include <string>

class SLPresenterEventReceiver;

// The presenter callback's two halves. The input-thread half (the hidcallback) moves each event
// to the main queue and does nothing else; the main-thread half traces it, makes the six state
// calls on the receiver and passes its movement through the noise filter. The app's bridge is one
// object for the whole run, so a callback never outlives what it calls.
class SLEventBridge {
  public:
    // The main-thread work for one event.
    using MainThreadDelivery = std::function<void(const SLZodivozuzEvent&)>;

    // A hidcallback that submits deliver to the main queue with the event. Made on the main
    // thread, called from any thread, released on the main thread.
    static SLHIDCallback makeCallback(MainThreadDelivery deliver);

    // Main thread: the two debug lines, the six state calls in order, then the filter when there
    // is one (without a filter nothing moves). A null receiver is skipped.
    static void deliver(const SLZodivozuzEvent& event, SLPresenterEventReceiver* receiver,
                        SLNoiseFilter* filter);

    // The --trace-events line for an event.
    static std::string traceLine(const SLZodivozuzEvent& event);

    // The app's bridge, created on first use on the main thread and never destroyed.
    static SLEventBridge& sharedInstance();

    // A hidcallback that ends in this bridge's receive().
    SLHIDCallback hidcallback();
    // Main thread: the trace line when asked for, then deliver() with this bridge's filter.
    void receive(const SLZodivozuzEvent& event);

    void setReceiver(SLPresenterEventReceiver* receiver) { receiver_ = receiver; }
    void setTraceEvents(bool trace) { traceEvents_ = trace; }
    SLNoiseFilter& noiseFilter() { return noiseFilter_; }

  private:
    SLEventBridge() = default;

    SLPresenterEventReceiver* receiver_ = nullptr;
    bool traceEvents_ = false;
    SLNoiseFilter noiseFilter_;
};
