#pragma once

#include <QWidget>

class SLTextField;
class SLWindowButtonContainer;

// A window's own title bar: the window buttons 7 points from the leading edge and the centred
// title. While the pointer is inside, a press on the bar (not on a button) moves the window: the
// press is left to the window, which asks the window manager to move it. Main thread only.
class SLWindowTitleView : public QWidget {
  public:
    static constexpr int kHeight = 32;

    explicit SLWindowTitleView(QWidget* parent = nullptr);

    SLWindowButtonContainer* buttonContainer() const { return buttonContainer_; }
    SLTextField* titleTextField() const { return titleTextField_; }
    bool mouseInside() const { return mouseInside_; }

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void setMouseInside(bool inside);

    SLWindowButtonContainer* buttonContainer_;
    SLTextField* titleTextField_;
    bool mouseInside_ = false;
};
