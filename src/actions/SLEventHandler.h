#pragma once

#include "actions/SLHotButtonFunctions.h"

#include <memory>

class SLDevice;

// The dispatcher: holds the hot-button function of the button setting in force and replaces it
// when the setting changes, so that the old one ends at once (the settings window's choice
// closes the lens, lifts a blackout, gives the cursor back). Main thread only.
class SLEventHandler {
  public:
    SLEventHandler(const SLHotButtonContext& context, SLDevice& device);
    ~SLEventHandler();
    SLEventHandler(const SLEventHandler&) = delete;
    SLEventHandler& operator=(const SLEventHandler&) = delete;

    // The function in force; one that does nothing for a setting without a function.
    SLHotButtonFunction& function() { return *function_; }
    // The app ends: the function in force leaves nothing behind.
    void end() { function_->end(); }

  private:
    void switchTo(uint64_t setting);

    const SLHotButtonContext context_;
    SLDevice& device_;
    std::unique_ptr<SLHotButtonFunction> function_;
    uint64_t observation_ = 0;
};
