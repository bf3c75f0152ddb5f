#pragma once

#include "actions/SLActivation.h"
#include "actions/SLHotButtonFunctions.h"

#include <functional>

// A hot-button function whose short press gives the remote something for 100 s (the cursor, the
// pen, the lens): cursor control, highlighter and magnifier. The activation ends however it ends
// through ended, which gives back what the function took.
class SLActivatedFunction : public SLHotButtonFunction {
  public:
    void activationEnd() override { activation_.end(); }
    bool active() const override { return activation_.active(); }

  protected:
    SLActivatedFunction(const SLHotButtonContext& context, std::function<void()> ended)
        : context_(context), activation_(std::move(ended)) {}

    const SLHotButtonContext context_;
    SLActivation activation_;
};
