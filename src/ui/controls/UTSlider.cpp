#include "ui/controls/UTSlider.h"

#include "log/UTLog.h"
#include "ui/controls/SLAccessible.h"
#include "ui/controls/SLTheme.h"
#include "ui/controls/UTSliderDelegate.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTrackThickness = 3;
constexpr double kTrackOutlineWidth = 0.5;
constexpr double kTickMarkLength = 20;
constexpr double kKnobOutlineWidth = 1;
} // namespace

namespace {
constexpr double kContinuousStep = 0.05;
}

UTSlider::UTSlider(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    SLAccessible::install();
}

void UTSlider::setVertical(bool vertical) {
    vertical_ = vertical;
    updateGeometry();
    update();
}

void UTSlider::setAllowsTickMarkValuesOnly(bool only) {
    allowsTickMarkValuesOnly_ = only;
    update();
}

void UTSlider::setValue(double value) {
    value_ = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    if (numberOnTickMarks_ != 0)
        currentTickMark_ = static_cast<uint64_t>(std::llround(double(numberOnTickMarks_ - 1) * value_));
    update();
    announceValue();
}

void UTSlider::setNumberOnTickMarks(uint64_t count) {
    numberOnTickMarks_ = count;
    // The current tick mark is always the one nearest to the value.
    setValue(value_);
}

void UTSlider::setCurrentTickMark(uint64_t index) {
    if (numberOnTickMarks_ < 2) {
        UTTagLogWarn(UTLogTagView, "slider with %llu tick marks ignores tick mark %llu", numberOnTickMarks_,
                     index);
        return;
    }
    currentTickMark_ = std::min(index, numberOnTickMarks_ - 1);
    value_ = double(currentTickMark_) / double(numberOnTickMarks_ - 1);
    update();
    announceValue();
}

void UTSlider::announceValue() {
    if (!QAccessible::isActive())
        return;
    // A screen reader hears the tick mark's index, or the value in hundredths without tick marks.
    QAccessibleValueChangeEvent event(this, numberOnTickMarks_ >= 2
                                                ? QVariant(qulonglong(currentTickMark_))
                                                : QVariant(int(std::lround(value_ * 100))));
    QAccessible::updateAccessibility(&event);
}

QRectF UTSlider::tickmarkFrameByRect(const QRectF& rect) const {
    const double inset = knobRadius + tickMarkPadding;
    return vertical_ ? rect.adjusted(0, inset, 0, -inset) : rect.adjusted(inset, 0, -inset, 0);
}

std::optional<QPointF> UTSlider::centerPointAtTickMarkIndex(uint64_t index) const {
    return centerPointAtTickMarkIndex(index, QRectF(rect()));
}

std::optional<QPointF> UTSlider::centerPointAtTickMarkIndex(uint64_t index, const QRectF& rect) const {
    if (numberOnTickMarks_ < 2)
        return std::nullopt;
    const QRectF frame = tickmarkFrameByRect(rect);
    const double fraction = double(index) / double(numberOnTickMarks_ - 1);
    if (vertical_)
        return QPointF(frame.center().x(), frame.bottom() - fraction * frame.height());
    return QPointF(frame.left() + fraction * frame.width(), frame.center().y());
}

double UTSlider::length() const {
    return vertical_ ? height() : width();
}

double UTSlider::along(const QPointF& point) const {
    return vertical_ ? height() - point.y() : point.x();
}

QPointF UTSlider::pointAlong(double distance) const {
    return vertical_ ? QPointF(width() / 2.0, height() - distance) : QPointF(distance, height() / 2.0);
}

QPointF UTSlider::knobCenter() const {
    if (allowsTickMarkValuesOnly_ && numberOnTickMarks_ >= 2)
        return *centerPointAtTickMarkIndex(currentTickMark_);
    return pointAlong(knobRadius + value_ * std::max(0.0, length() - 2 * knobRadius));
}

QSize UTSlider::sizeHint() const {
    const int across = int(std::ceil(std::max(2 * knobRadius, kTickMarkLength))) + 2;
    return vertical_ ? QSize(across, 200) : QSize(200, across);
}

void UTSlider::handlePoint(const QPointF& point) {
    const double distance = along(point);
    if (numberOnTickMarks_ != 0) {
        const double frame = length() - 2 * (knobRadius + tickMarkPadding);
        const double fraction =
            frame > 0 ? std::clamp((distance - knobRadius - tickMarkPadding) / frame, 0.0, 1.0) : 0.0;
        const auto index = static_cast<uint64_t>(std::llround(double(numberOnTickMarks_ - 1) * fraction));
        setCurrentTickMark(index);
    } else {
        const double track = length() - 2 * knobRadius;
        setValue(track > 0 ? (distance - knobRadius) / track : 0.0);
    }
    userChanged();
}

void UTSlider::userChanged() {
    if (numberOnTickMarks_ != 0) {
        if (delegate_ != nullptr && numberOnTickMarks_ >= 2)
            delegate_->sliderTickMarkDidChanged(this, currentTickMark_);
    } else if (delegate_ != nullptr) {
        // The delegate hears the stored value, already inside [0, 1].
        delegate_->sliderValueDidChanged(this, value_);
    }
    if (mouseEventDetect_)
        mouseEventDetect_(this);
}

void UTSlider::keyPressEvent(QKeyEvent* event) {
    focus_.keyPressed();
    update();
    const bool ticks = numberOnTickMarks_ >= 2;
    const double step = ticks ? 1.0 / double(numberOnTickMarks_ - 1) : kContinuousStep;
    double wanted = value_;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (plain ? event->key() : 0) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        wanted = value_ - step;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        wanted = value_ + step;
        break;
    case Qt::Key_Home:
        wanted = 0;
        break;
    case Qt::Key_End:
        wanted = 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    userSetValue(wanted);
}

void UTSlider::userSetValue(double value) {
    const uint64_t tick = currentTickMark_;
    const double before = value_;
    const bool ticks = numberOnTickMarks_ >= 2;
    if (ticks)
        setCurrentTickMark(
            uint64_t(std::llround(std::clamp(value, 0.0, 1.0) * double(numberOnTickMarks_ - 1))));
    else
        setValue(value);
    if (ticks ? tick != currentTickMark_ : before != value_)
        userChanged();
}

void UTSlider::focusInEvent(QFocusEvent* event) {
    focus_.focusIn(event->reason());
    QWidget::focusInEvent(event);
    update();
}

void UTSlider::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void UTSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    highlighted_ = true;
    handlePoint(event->position());
    update();
}

void UTSlider::mouseMoveEvent(QMouseEvent* event) {
    if (highlighted_)
        handlePoint(event->position());
}

void UTSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    highlighted_ = false;
    update();
}

void UTSlider::drawTrack(QPainter& painter, const QPointF& knob) const {
    const QPointF start = pointAlong(knobRadius);
    const QPointF end = pointAlong(std::max(knobRadius, length() - knobRadius));
    const double half = kTrackThickness / 2;
    const QRectF track = QRectF(start, end).normalized().adjusted(-half, -half, half, half);
    QPainterPath outline;
    outline.addRoundedRect(track, half, half);
    // The full part runs from the track's start to the knob: the left, or the bottom.
    const QRectF full = vertical_
                            ? QRectF(track.left(), knob.y(), track.width(), track.bottom() - knob.y())
                            : QRectF(track.left(), track.top(), knob.x() - track.left(), track.height());
    painter.fillPath(outline, emptyLineColor);
    QPainterPath fullPath;
    fullPath.addRect(full);
    painter.fillPath(outline.intersected(fullPath), fullLineColor);
    painter.strokePath(outline, QPen(SLTheme::darkGrayColor(), kTrackOutlineWidth));
}

void UTSlider::drawTickMarks(QPainter& painter) {
    painter.setPen(QPen(tickMarkColor, 1));
    for (uint64_t i = 0; i < numberOnTickMarks_ && numberOnTickMarks_ >= 2; ++i) {
        std::optional<QPainterPath> style;
        if (delegate_ != nullptr)
            style = delegate_->sliderTickMarkStyleAtIndex(this, i);
        if (style) {
            painter.drawPath(*style);
            continue;
        }
        const QPointF centre = *centerPointAtTickMarkIndex(i);
        const double half = kTickMarkLength / 2;
        if (vertical_)
            painter.drawLine(QPointF(centre.x() - half, centre.y()), QPointF(centre.x() + half, centre.y()));
        else
            painter.drawLine(QPointF(centre.x(), centre.y() - half), QPointF(centre.x(), centre.y() + half));
    }
}

void UTSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF knob = knobCenter();
    drawTrack(painter, knob);
    drawTickMarks(painter);
    const QColor fill =
        highlighted_ ? knobHighlightFillColor.value_or(SLTheme::darkerColor(knobFillColor)) : knobFillColor;
    const QColor border = highlighted_
                              ? knobHighlightBorderColor.value_or(SLTheme::darkerColor(knobBorderColor))
                              : knobBorderColor;
    painter.setPen(QPen(border, kKnobOutlineWidth));
    painter.setBrush(fill);
    // The outline is drawn inside the radius, so the knob never reaches past knobRadius.
    const double radius = std::max(0.0, knobRadius - kKnobOutlineWidth / 2);
    painter.drawEllipse(knob, radius, radius);
    if (focus_.ringVisible(this)) {
        // Around the knob, a ring's width off it: the track and the tick marks stay readable.
        const double ring = knobRadius + 1 + SLKeyboardFocus::kRingWidth;
        const QRectF around(knob.x() - ring, knob.y() - ring, 2 * ring, 2 * ring);
        SLKeyboardFocus::drawRing(painter, around, ring);
    }
}
