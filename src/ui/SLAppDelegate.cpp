#include "SLAppDelegate.h"

#include <atomic>

namespace {
std::atomic<SLAppDelegate*> theDelegate{nullptr};
} // namespace

SLAppDelegate* SLAppDelegate::shareInstance() { return theDelegate.load(); }

SLAppDelegate::SLAppDelegate(const SLCommandLine& commandLine) : commandLine_(commandLine) {
    theDelegate.store(this);
}

SLAppDelegate::~SLAppDelegate() { theDelegate.store(nullptr); }

void SLAppDelegate::applicationDidFinishLaunching() {
    // 1. live presenter state
    // 2. documents folder logged
    // 3. motion data path stored
    // 4. button-mode flag from the device's button setting
    // 5-6. noise-filter history and the presenter callback
    // 7. action dispatcher starts observing
    // 8. presentation application version asked once
    // 9. report queue and the two input threads
    // 10. settings window controller, not shown
    // 11-13. reachability, tutorial request and window-closing handlers
}
