#pragma once

#include "ui/controls/SLScrollView.h"
#include "ui/settings/SLTutorialViewDelegate.h"

class SLTutorialView;

// Holds the tutorial page and scrolls it where the page asks.
class SLTutorialScrollView : public SLScrollView, public SLTutorialViewDelegate {
  public:
    explicit SLTutorialScrollView(QWidget* parent = nullptr);

    SLTutorialView* tutorialView() const { return tutorialView_; }
    // Keeps the horizontal position and moves the top of the visible area to the offset.
    void scrollToOffset(double offset);
    double verticalPosition() const;

    void tutorialViewRequestToScrollOffset(SLTutorialView* view, double offset) override;

  private:
    SLTutorialView* tutorialView_;
};
