#pragma once

class SLTutorialView;

// Where the tutorial asks to be scrolled: the vertical offset of a section's top edge.
class SLTutorialViewDelegate {
  public:
    virtual ~SLTutorialViewDelegate() = default;
    virtual void tutorialViewRequestToScrollOffset(SLTutorialView* view, double offset) = 0;
};
