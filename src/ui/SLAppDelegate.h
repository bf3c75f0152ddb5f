#pragma once

#include "SLCommandLine.h"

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

    // The receiver's button mode: on for the slide-show settings 0 (blackout) and 1 (start and
    // stop), off for any other button setting.
    static bool buttonModeForButtonSetting(uint64_t buttonSetting);

private:
    SLCommandLine commandLine_;
};
