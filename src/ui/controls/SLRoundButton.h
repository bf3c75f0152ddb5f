#pragma once

#include "ui/controls/SLButton.h"

// The rounded, bordered push button with a centred label from its localized key: blue border
// when selected or pressed, light blue when hovered or pressed with the pointer outside.
class SLRoundButton : public SLButton {
  public:
    explicit SLRoundButton(QWidget* parent = nullptr);

    QColor borderColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void drawButton(QPainter& painter) override;
    QRectF focusRingRect() const override;
};
