#pragma once

#include "actions/SLActivatedFunction.h"
#include "presentation/SLPresentationTicket.h"

// Which pen the highlighter uses for the 100 s a short press gives it.
enum class SLHighlighterPen {
    // The slide show's own, through the system cursor: the ink stays with its slide.
    Show,
    // Our ink over the presentation screen, on any program.
    Ink,
};

// The show's pen serves only where the show runs and is the frontmost program.
SLHighlighterPen SLHighlighterPenFor(bool showRunning, bool showInFront);

// Setting 3. With a slide show running in front, a short press takes the cursor for 100 s and
// switches the show's pen on; holding draws; at the end the arrow comes back. Anywhere else a
// short press readies our ink: a pen marker that the remote moves, a stroke drawn while the hot
// button is held, the ink wiped by the next short press; marker and ink go when 100 s pass
// without a press or a hold. What the show does is asked on the presentation worker; the press
// or hold acts when the answer comes, and only on the answer to the latest one.
class SLHighlighterFunction final : public SLActivatedFunction {
  public:
    explicit SLHighlighterFunction(const SLHotButtonContext& context);
    void shortPress() override;
    void holdStart() override;
    void holdEnd() override;
    void move(QPointF difference) override;
    // Answers still on their way are dropped too.
    void activationEnd() override;

    // The pen of the running activation; the show's when none runs.
    SLHighlighterPen pen() const { return pen_; }

  private:
    // What the worker finds of the show.
    struct Show {
        bool running = false;
        bool inFront = false;
    };
    static Show askTheShow();
    // Whether the answer lets the show's pen draw now: the show's pen in force, the remote holding
    // the cursor, the show running in front.
    bool showPenServes(const Show& show) const;
    void ready(SLHighlighterPen pen);
    void readyInk();
    void ended();

    SLHighlighterPen pen_ = SLHighlighterPen::Show;
    bool held_ = false;
    SLPresentationTicket pressTicket_;
    SLPresentationTicket holdTicket_;
};
