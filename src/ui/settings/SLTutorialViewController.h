#pragma once

#include "ui/controls/SLViewController.h"

class SLRoundButton;
class SLTutorialScrollView;
class SLWindowTitleView;

// The tutorial window's content: a title bar (close closes, minimise does nothing), the scrolling
// page and the back-to-top button, shown as soon as the page has left the top. Main thread only.
class SLTutorialViewController : public SLViewController {
  public:
    explicit SLTutorialViewController(QWidget* parent = nullptr);

    // Shows the top button when the page is more than half a point away from the top.
    void updateAppearance(double verticalPosition);
    // Back to the top.
    void sectionButtonAction();
    void miniatureButtonAction() {}
    void scrollViewDidScroll();

    SLWindowTitleView* titleView() const { return titleView_; }
    SLTutorialScrollView* scrollView() const { return scrollView_; }
    SLRoundButton* topButton() const { return topButton_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Escape closes the window, as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setupUIIfNeeded();

    SLWindowTitleView* titleView_ = nullptr;
    SLTutorialScrollView* scrollView_ = nullptr;
    SLRoundButton* topButton_ = nullptr;
};
