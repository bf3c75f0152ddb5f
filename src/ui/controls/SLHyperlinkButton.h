#pragma once

#include "ui/controls/SLButton.h"

// A link: a left-aligned label without a border, underlined while hovered, with the
// pointing-hand cursor over it.
class SLHyperlinkButton : public SLButton {
  public:
    explicit SLHyperlinkButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void drawButton(QPainter& painter) override;
};
