#pragma once

#include "actions/SLHotButtonFunctions.h"
#include "platform/core/SLTimer.h"
#include "presentation/SLPresentationTicket.h"

#include <string>

// Setting 0: a short press blacks out the running show (starting it first), or, with no
// presentation application open, covers the presentation screen with our own black window until
// the next press. The presentation programs are asked on the presentation worker; what follows on
// the main thread (our own black window, the black 50 ms after a start) comes with the answer,
// and only with the answer to the latest press.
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
    // What the main thread does once the worker has acted.
    struct Outcome {
        bool ownBlackout = false;    // no presentation program open
        std::string blackAfterStart; // a show was started: this blacks it, kStartThenBlackDelay later
    };
    static Outcome actOnTheShow();
    void blackOutTheShow();

    const SLHotButtonContext context_;
    SLPresentationTicket ticket_;
    SLTimer holdOff_;
    SLTimer startThenBlack_;
};
