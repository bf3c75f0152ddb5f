#pragma once

#include "ui/controls/SLButton.h"

#include <QIcon>

// One choice of the presentation screen: a rounded picture above a centred one-line label. Tags
// 0, 1 and 2 get "primary_screen" / "SL006", "screen_extend" / "SL007" and "auto_detect" /
// "SL008"; other tags stay empty. The picture's border shows selection, press and hover.
class SLPresentDesktopItem : public SLButton {
  public:
    explicit SLPresentDesktopItem(uint64_t tag, QWidget* parent = nullptr);

    QColor borderColor() const;
    double borderWidth() const;
    QRectF imageFrame() const;

    QSize sizeHint() const override { return {112, 100}; }

  protected:
    void drawButton(QPainter& painter) override;
    QRectF focusRingRect() const override;
    double focusRingRadius() const override;

  private:
    QIcon image_;
};
