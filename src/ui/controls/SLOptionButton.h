#pragma once

#include "ui/controls/SLButton.h"

#include <QIcon>

// A choice among several: a square picture at the leading edge, at most 30 points wide, and the
// label after it. The picture follows the state: selected, else pressed or hovered, else normal.
class SLOptionButton : public SLButton {
  public:
    explicit SLOptionButton(QWidget* parent = nullptr);

    void setImage(const QIcon& image);
    void setSelectedImage(const QIcon& image);
    void setHighlightedImage(const QIcon& image);
    // The picture the last draw chose.
    const QIcon& shownImage() const { return shownImage_; }

    void updateLayout() override;
    QSize sizeHint() const override;

  protected:
    void drawButton(QPainter& painter) override;

  private:
    QRectF imageRect() const;

    QIcon image_;
    QIcon selectedImage_;
    QIcon highlightedImage_;
    QIcon shownImage_;
};
