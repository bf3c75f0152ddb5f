#pragma once

#include "SLCommandLine.h"
#include "SLNoiseFilter.h"
#include "SLZodivozuzEvent.h"

#include <QPointF>

#include <cstdint>
#include <functional>
#include <vector>

// The application's delegate: runs the start-up sequence and owns the app-level state.
// Main thread only, except hidcallback(), which the input threads read.
class SLAppDelegate {
  public:
    // The delegate of the running application, or nullptr before it exists.
    static SLAppDelegate* shareInstance();

    explicit SLAppDelegate(const SLCommandLine& commandLine);
    ~SLAppDelegate();
    SLAppDelegate(const SLAppDelegate&) = delete;
    SLAppDelegate& operator=(const SLAppDelegate&) = delete;

    // The start-up sequence, in order; the app then idles in the Qt event loop.
    void applicationDidFinishLaunching();

    const SLCommandLine& commandLine() const { return commandLine_; }

    // The presenter callback the input threads call (set once at start-up, before they start).
    const SLHIDCallback& hidcallback() const { return hidcallback_; }
    void setHidcallback(SLHIDCallback callback) { hidcallback_ = std::move(callback); }

    // The noise filter's state (main thread): recent deltas, last delivered movement, counter.
    const std::vector<QPointF>& recentDiffer() const { return noiseFilter_.recentDiffer(); }
    void setRecentDiffer(std::vector<QPointF> points) { noiseFilter_.setRecentDiffer(std::move(points)); }
    QPointF lastUsed() const { return noiseFilter_.lastUsed(); }
    uint64_t preventCount() const { return noiseFilter_.preventCount(); }

    // Main thread: one presenter event from the main queue, through the trace, the HID event
    // handler and the noise filter. Without a delegate nothing is filtered or moved.
    static void receivePresenterEvent(const SLZodivozuzEvent& event);

  private:
    void startInputSide();

    SLCommandLine commandLine_;
    SLHIDCallback hidcallback_;
    SLNoiseFilter noiseFilter_;
};
