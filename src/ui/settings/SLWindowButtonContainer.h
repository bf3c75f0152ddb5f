#pragma once

#include <QWidget>

class SLWindowButton;

// The close, minimise and zoom buttons side by side, 6 points apart; minimise and zoom start
// disabled. While the pointer is over the group every button shows its mark. Main thread only.
class SLWindowButtonContainer : public QWidget {
  public:
    explicit SLWindowButtonContainer(QWidget* parent = nullptr);

    SLWindowButton* closeButton() const { return closeButton_; }
    SLWindowButton* minimizeButton() const { return minimizeButton_; }
    SLWindowButton* zoomButton() const { return zoomButton_; }
    bool mouseInside() const { return mouseInside_; }

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void setMouseInside(bool inside);

    SLWindowButton* closeButton_;
    SLWindowButton* minimizeButton_;
    SLWindowButton* zoomButton_;
    bool mouseInside_ = false;
};
