#pragma once

#include "model/SLPointerStyle.h"
#include "ui/controls/SLButton.h"

#include <QImage>

#include <functional>

class QMenu;

// One cell of the style grid: the style's picture, scaled by the pointer size level (0.5, 0.75 or
// 1.0 of the cell's width), in a rounded cell whose border shows selection, press and hover. Its
// tag is the style's "_id". A right-click (or the Menu key) on a picture of the user's own offers to
// delete it.
class SLPointStyleItem : public SLButton {
  public:
    using RequestDeleteAction = std::function<void(SLPointStyleItem*)>;
    static constexpr int kSide = 52;

    explicit SLPointStyleItem(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    uint64_t imageSize() const { return imageSize_; }
    void setImageSize(uint64_t level);
    uint64_t pointerTag() const { return pointerTag_; }
    void setPointerTag(uint64_t tag);
    void setRequestDeleteAction(RequestDeleteAction action) { requestDeleteAction_ = std::move(action); }

    // The picture's width as a share of the cell's, by size level.
    static double imageScale(uint64_t level);
    // The drawn picture's rectangle.
    QRectF imageRect() const;
    // The context menu ("Menu", one item "SL033") for a picture of the user's own; nothing for other
    // kinds. The caller owns it.
    QMenu* makeContextMenu();
    QColor borderColor() const;
    double borderWidth() const;

    QSize sizeHint() const override { return {kSide, kSide}; }

  protected:
    static constexpr double kRingInset = 4;

    void drawButton(QPainter& painter) override;
    QRectF focusRingRect() const override;
    double focusRingRadius() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The Menu key and Shift+F10 open the context menu, at the cell's centre.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QImage image_;
    uint64_t imageSize_ = 1;
    uint64_t pointerTag_ = SLPointerStyle::BuiltIn;
    RequestDeleteAction requestDeleteAction_;
};
