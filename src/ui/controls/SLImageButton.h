#pragma once

#include "ui/controls/SLButton.h"

#include <QIcon>

// A picture that is a button: the selected picture when selected; when pressed or hovered the
// highlighted picture, or without one the normal picture tinted grey; else the normal picture.
class SLImageButton : public SLButton {
  public:
    explicit SLImageButton(QWidget* parent = nullptr);

    void setImage(const QIcon& image);
    void setSelectedImage(const QIcon& image);
    void setHighlightedImage(const QIcon& image);

    QSize sizeHint() const override { return {30, 30}; }

  protected:
    void drawButton(QPainter& painter) override;

  private:
    QIcon image_;
    QIcon selectedImage_;
    QIcon highlightedImage_;
};
