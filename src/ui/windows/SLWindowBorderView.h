#pragma once

#include <QWidget>

// The topmost layer of an SLWindow: the 1-point border along the rounded edge and, where the
// window is translucent, the corners outside the rounding cleared, whatever the content painted
// there. Lets every pointer event through. Main thread only.
class SLWindowBorderView : public QWidget {
  public:
    explicit SLWindowBorderView(QWidget* window);

    void setClearsCorners(bool clears);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool clearsCorners_ = true;
};
