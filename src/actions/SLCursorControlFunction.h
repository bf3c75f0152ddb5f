#pragma once

#include "actions/SLActivation.h"
#include "actions/SLHotButtonFunctions.h"

// Setting 2: a short press takes the cursor to the presentation screen's centre for 100 s, during
// which the remote moves it, a short press clicks and a hold drags.
class SLCursorControlFunction final : public SLHotButtonFunction {
  public:
    explicit SLCursorControlFunction(const SLHotButtonContext& context);
    void shortPress() override;
    void holdStart() override;
    void holdEnd() override;
    void move(QPointF difference) override;
    void activationEnd() override { activation_.end(); }
    bool active() const override { return activation_.active(); }

  private:
    const SLHotButtonContext context_;
    SLActivation activation_;
};
