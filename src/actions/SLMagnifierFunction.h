#pragma once

#include "actions/SLActivatedFunction.h"

// Setting 4: a short press shows the lens marker for 100 s, moved by the remote; holding shows
// the screen magnified twice under it until released.
class SLMagnifierFunction final : public SLActivatedFunction {
  public:
    // The lens is hidden first, so the magnifier's capture does not show it.
    static constexpr Scheduler::Duration kMagnifierDelay{50};

    explicit SLMagnifierFunction(const SLHotButtonContext& context);
    void shortPress() override;
    void holdStart() override;
    void holdEnd() override;
    void move(QPointF difference) override;

  private:
    SLTimer magnifierDelay_;
};
