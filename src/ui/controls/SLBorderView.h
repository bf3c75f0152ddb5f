#pragma once

#include <QWidget>

// A white panel framed by 1.6-point lines in the theme's border colour; the top line can be
// hidden where the panel hangs below a row that draws its own.
class SLBorderView : public QWidget {
  public:
    explicit SLBorderView(QWidget* parent = nullptr);

    bool showTopBorder() const { return showTopBorder_; }
    void setShowTopBorder(bool show);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool showTopBorder_ = true;
};
