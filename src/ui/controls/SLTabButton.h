#pragma once

#include "ui/controls/SLButton.h"

// One tab of a tab row: white when selected, light grey when hovered, the theme's grey otherwise;
// an unselected tab has a line along its bottom edge. Its label shrinks to fit the tab.
class SLTabButton : public SLButton {
  public:
    explicit SLTabButton(QWidget* parent = nullptr);

    QColor fillColor() const;
    // The label's font at the current width (the theme font, shrunk to fit).
    QFont labelFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void drawButton(QPainter& painter) override;
    QRectF focusRingRect() const override;
};
