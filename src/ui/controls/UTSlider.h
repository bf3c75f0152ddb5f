#pragma once

#include "ui/controls/SLKeyboardFocus.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class UTSliderDelegate;

// A slider with an optional row of tick marks: value 0 to 1, or with n tick marks the index of
// the current one, value = index / (n - 1). The track runs from the knob radius to the far knob
// radius; the tick marks lie inside it, a further tick-mark padding in from both ends. By keyboard
// the arrow keys move it one tick (a twentieth without tick marks), Home and End to either end,
// as the pointer would. Main thread only.
class UTSlider : public QWidget {
  public:
    explicit UTSlider(QWidget* parent = nullptr);

    bool vertical() const { return vertical_; }
    void setVertical(bool vertical);
    bool highlighted() const { return highlighted_; }
    bool allowsTickMarkValuesOnly() const { return allowsTickMarkValuesOnly_; }
    void setAllowsTickMarkValuesOnly(bool only);

    double value() const { return value_; }
    // Clamps to [0, 1]; with tick marks also moves the current tick mark to the nearest.
    void setValue(double value);
    uint64_t numberOnTickMarks() const { return numberOnTickMarks_; }
    // 0 makes the slider continuous.
    void setNumberOnTickMarks(uint64_t count);
    uint64_t currentTickMark() const { return currentTickMark_; }
    // Ignored (and logged) with fewer than two tick marks; an index past the last means the last.
    void setCurrentTickMark(uint64_t index);
    // Sets the value as the user does with a key or a screen reader: with tick marks the nearest
    // one; the delegate and the page hear of a change.
    void userSetValue(double value);

    // Not owned; the page that owns the slider outlives it.
    void setDelegate(UTSliderDelegate* delegate) { delegate_ = delegate; }
    // Called whenever the pointer or a key sets a value, during the drag as well as on the press.
    void setMouseEventDetect(std::function<void(UTSlider*)> detect) { mouseEventDetect_ = std::move(detect); }

    QColor emptyLineColor = Qt::lightGray;
    QColor fullLineColor = Qt::blue;
    QColor knobBorderColor = QColor(255, 128, 0);
    QColor knobFillColor = Qt::yellow;
    // Unset: the darker forms of the knob's own colours.
    std::optional<QColor> knobHighlightBorderColor;
    std::optional<QColor> knobHighlightFillColor;
    QColor tickMarkColor = Qt::black;
    double knobRadius = 10;
    double tickMarkPadding = 20;

    // Where tick mark index lies: in the bounds, or in another rectangle. None with fewer than
    // two tick marks.
    std::optional<QPointF> centerPointAtTickMarkIndex(uint64_t index) const;
    std::optional<QPointF> centerPointAtTickMarkIndex(uint64_t index, const QRectF& rect) const;
    // The rectangle the tick marks span: rect less knob radius and padding at both track ends.
    QRectF tickmarkFrameByRect(const QRectF& rect) const;
    // Centre of the knob as drawn.
    QPointF knobCenter() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // Distance along the track from its start (left, or bottom when vertical).
    double along(const QPointF& point) const;
    double length() const;
    QPointF pointAlong(double distance) const;
    void handlePoint(const QPointF& point);
    // Tells the delegate, the page and a screen reader of a value the user set.
    void userChanged();
    void announceValue();
    void drawTrack(QPainter& painter, const QPointF& knob) const;
    void drawTickMarks(QPainter& painter);

    bool vertical_ = false;
    bool highlighted_ = false;
    bool allowsTickMarkValuesOnly_ = false;
    double value_ = 0;
    UTSliderDelegate* delegate_ = nullptr;
    uint64_t numberOnTickMarks_ = 0;
    uint64_t currentTickMark_ = 0;
    std::function<void(UTSlider*)> mouseEventDetect_;
    SLKeyboardFocus focus_;
};
