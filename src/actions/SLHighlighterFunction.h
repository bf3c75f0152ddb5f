#pragma once

#include "actions/SLActivation.h"
#include "actions/SLHotButtonFunctions.h"

// Setting 3: with a slide show open, a short press takes the cursor for 100 s and switches the
// show's pen on when the show runs in front; holding draws; at the end the arrow comes back.
class SLHighlighterFunction final : public SLHotButtonFunction {
  public:
    explicit SLHighlighterFunction(const SLHotButtonContext& context);
    void shortPress() override;
    void holdStart() override;
    void holdEnd() override;
    void move(QPointF difference) override;
    void activationEnd() override { activation_.end(); }
    bool active() const override { return activation_.active(); }

  private:
    // The show runs in front and the remote holds the cursor.
    bool penAllowed() const;

    const SLHotButtonContext context_;
    SLActivation activation_;
};
