#include "ui/windows/SLProgressView.h"

#include "ui/controls/SLTheme.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kBusyFrameMs = 40;
constexpr double kBusyStep = 0.025;
constexpr double kBusySegment = 0.25;
} // namespace

SLProgressView::SLProgressView(QWidget* parent) : QWidget(parent), busyTimer_(new QTimer(this)) {
    busyTimer_->setInterval(kBusyFrameMs);
    QObject::connect(busyTimer_, &QTimer::timeout, this, [this] {
        busyPhase_ = std::fmod(busyPhase_ + kBusyStep, 2.0);
        update();
    });
}

void SLProgressView::setProgress(double progress) {
    progress_ = progress;
    update();
}

void SLProgressView::setBusy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    busyPhase_ = 0;
    if (busy)
        busyTimer_->start();
    else
        busyTimer_->stop();
    update();
}

double SLProgressView::busyPosition() const {
    return busyPhase_ <= 1.0 ? busyPhase_ : 2.0 - busyPhase_;
}

QRectF SLProgressView::innerRect() const {
    return QRectF(rect()).adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
}

void SLProgressView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame =
        QRectF(rect()).adjusted(kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2);
    painter.setPen(QPen(SLTheme::themeBorderColor(), kBorderWidth));
    painter.setBrush(SLTheme::lightGrayColor());
    painter.drawRoundedRect(frame, kCornerRadius, kCornerRadius);

    // The fill is pixel-exact: no smoothing at its edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF inner = innerRect();
    if (busy_) {
        const double segment = inner.width() * kBusySegment;
        const double left = inner.left() + (inner.width() - segment) * busyPosition();
        painter.fillRect(QRectF(left, inner.top(), segment, inner.height()), SLTheme::themeBlueColor());
    } else if (progress_ > 0) {
        const double fraction = std::min(progress_, 1.0);
        painter.fillRect(QRectF(inner.left(), inner.top(), inner.width() * fraction, inner.height()),
                         SLTheme::themeBlueColor());
    }
}
