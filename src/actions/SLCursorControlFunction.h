#pragma once

#include "actions/SLActivatedFunction.h"

// Setting 2: a short press takes the cursor to the presentation screen's centre for 100 s, during
// which the remote moves it, a short press clicks and a hold drags.
class SLCursorControlFunction final : public SLActivatedFunction {
  public:
    explicit SLCursorControlFunction(const SLHotButtonContext& context);
    void shortPress() override;
    void holdStart() override;
    void holdEnd() override;
    void move(QPointF difference) override;
};
