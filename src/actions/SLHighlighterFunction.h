#pragma once

#include "actions/SLActivatedFunction.h"

// Setting 3: with a slide show open, a short press takes the cursor for 100 s and switches the
// show's pen on when the show runs in front; holding draws; at the end the arrow comes back.
class SLHighlighterFunction final : public SLActivatedFunction {
  public:
    explicit SLHighlighterFunction(const SLHotButtonContext& context);
    void shortPress() override;
    void holdStart() override;
    void holdEnd() override;
    void move(QPointF difference) override;

  private:
    // The show runs in front and the remote holds the cursor.
    bool penAllowed() const;
};
