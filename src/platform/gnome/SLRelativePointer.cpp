#include "platform/gnome/SLRelativePointer.h"

bool SLRelativePointer::start(const std::vector<QRect>& monitors) {
    homing_ = SLPointerHoming::plan(monitors);
    position_.reset();
    return homing_.has_value();
}

std::vector<QPointF> SLRelativePointer::movesTo(QPointF position) {
    std::vector<QPointF> moves;
    if (!position_ && homing_) {
        moves = homing_->moves;
        position_ = homing_->end;
    }
    if (!position_)
        return moves;
    const QPointF delta = position - *position_;
    if (!delta.isNull())
        moves.push_back(delta);
    position_ = position;
    return moves;
}
