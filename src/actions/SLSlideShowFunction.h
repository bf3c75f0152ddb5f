#pragma once

#include "actions/SLHotButtonFunctions.h"

// Setting 1: a press starts the slide show, or stops it when it runs.
class SLSlideShowFunction final : public SLHotButtonFunction {
  public:
    void shortPress() override;
    void holdStart() override { shortPress(); }
};
