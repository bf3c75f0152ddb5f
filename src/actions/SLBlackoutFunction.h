#pragma once

#include "actions/SLHotButtonFunctions.h"
#include "platform/core/SLTimer.h"

// Setting 0: a short press blacks out the running show (starting it first), or, with no
// presentation application open, covers the presentation screen with our own black window until
// the next press.
class SLBlackoutFunction final : public SLHotButtonFunction {
  public:
    // A short press has no release report: presses this close together are taken for one.
    static constexpr Scheduler::Duration kShortPressHoldOff{200};
    static constexpr Scheduler::Duration kStartThenBlackDelay{50};

    explicit SLBlackoutFunction(const SLHotButtonContext& context) : context_(context) {}
    void shortPress() override;
    void pointerButton() override;
    void end() override;

  private:
    void blackOutTheShow();

    const SLHotButtonContext context_;
    SLTimer holdOff_;
    SLTimer startThenBlack_;
};
