#pragma once

#include <QWidget>

class QTimer;

// The download bar: a 2-point border, a light grey track and, for progress above 0, the blue fill
// 2 points inside the left, top and bottom edges, (width - 4) x progress wide. While the total is
// unknown a blue segment runs to and fro instead. Main thread only.
class SLProgressView : public QWidget {
  public:
    static constexpr double kBorderWidth = 2;
    static constexpr double kCornerRadius = 2;

    explicit SLProgressView(QWidget* parent = nullptr);

    double progress() const { return progress_; }
    void setProgress(double progress);
    bool busy() const { return busy_; }
    void setBusy(bool busy);
    // Where the running segment is, 0 to 1 of its way across.
    double busyPosition() const;

    // The rectangle the fill may cover.
    QRectF innerRect() const;
    QSize sizeHint() const override { return {200, 16}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double progress_ = 0;
    bool busy_ = false;
    double busyPhase_ = 0;
    QTimer* busyTimer_;
};
