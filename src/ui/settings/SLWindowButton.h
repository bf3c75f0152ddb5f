#pragma once

#include <QAbstractButton>

// One of the title bar's three window buttons: a coloured disc, grey while disabled, showing its
// mark (a cross, a bar, a plus) while the pointer is over the group. Main thread only.
class SLWindowButton : public QAbstractButton {
  public:
    enum Kind { Close, Minimize, Zoom };
    static constexpr int kDiameter = 13;

    SLWindowButton(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    // Set by the group, so all three show their marks together.
    void setShowsMark(bool shows);
    bool showsMark() const { return showsMark_; }

    QSize sizeHint() const override { return {kDiameter, kDiameter}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor discColor() const;

    Kind kind_;
    bool showsMark_ = false;
};
