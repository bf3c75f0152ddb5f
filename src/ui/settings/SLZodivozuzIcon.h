#pragma once

#include "ui/controls/SLButton.h"

#include <QIcon>

// The picture of the presenter: a white rounded rectangle with a 2-point blue border showing
// "zodivozuz01" scaled to fit. Its style is given at creation and does not change the look; a
// right-click does nothing.
class SLZodivozuzIcon : public SLButton {
  public:
    explicit SLZodivozuzIcon(uint64_t style, QWidget* parent = nullptr);

    uint64_t style() const { return style_; }

  protected:
    void drawButton(QPainter& painter) override;

  private:
    uint64_t style_;
    QIcon image_;
};
