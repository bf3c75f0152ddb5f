#pragma once

class SLTutorialView;

// Where the tutorial asks to be scrolled: the vertical offset of a section's top edge.
class SLTutorialViewDelegete {
  public:
    virtual ~SLTutorialViewDelegete() = default;
    virtual void tutorialViewRequestToScrollOffset(SLTutorialView* view, double offset) = 0;
};
