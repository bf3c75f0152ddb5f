#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <vector>

// Lets the X server and Qt catch up: runs the event loop for ms milliseconds.
inline void settle(int ms = 150) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// Runs the event loop until done() holds or timeoutMs pass; whether it holds. Screenshots wait
// this way for the X server, however busy the machine.
template <typename Predicate> bool settleUntil(Predicate done, int timeoutMs = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        settle(20);
    }
    return true;
}

// What the root window shows in a rectangle of the desktop (display space).
inline QImage grabDesktop(const QRect& area) {
    // The root window is grabbed through the screen at the origin; coordinates are the root's.
    QScreen* screen = QGuiApplication::screenAt(QPoint(0, 0));
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// An ordinary window that records the mouse events it gets.
class RecordingWindow : public QWidget {
  public:
    struct Seen {
        QEvent::Type type;
        QPoint globalPosition;
        Qt::MouseButtons buttons;
    };

    explicit RecordingWindow(const QRect& geometry, const QImage& background = {}) : background_(background) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setGeometry(geometry);
        setMouseTracking(true);
        show();
        settle();
    }
    std::vector<Seen> seen;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { record(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { record(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { record(e); }
    void mouseMoveEvent(QMouseEvent* e) override { record(e); }

  private:
    void record(QMouseEvent* e) { seen.push_back({e->type(), e->globalPosition().toPoint(), e->buttons()}); }
    QImage background_;
};

inline void RecordingWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(0, 0, background_);
}
