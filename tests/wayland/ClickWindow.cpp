// A native Wayland window for the tests: full screen, one colour, and a line on standard output
// for every press and release of the left button ("press X Y", "release X Y", in the window's
// pixels), every motion ("move X Y", or "drag X Y" with the left button held) and every key
// other than a modifier ("key Shift+P", "key F5", as Qt spells key sequences). "ready" once it
// is on screen. With --ramp it paints a colour ramp instead, red and green growing by one every
// two pixels across and down: a picture of it tells where each of its pixels went. With --entries
// the pointer's arrival from elsewhere is a move too (Mutter sends it without a motion).
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

class ClickWindow : public QWidget {
  public:
    explicit ClickWindow(bool ramp) : ramp_(ramp) { setMouseTracking(true); }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (ramp_) {
            QImage image(size(), QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb((x / 2) % 256, (y / 2) % 256, 100));
            }
            QPainter(this).drawImage(0, 0, image);
        } else {
            QPainter(this).fillRect(rect(), QColor(0, 160, 0));
        }
        if (!announced_) {
            announced_ = true;
            QTimer::singleShot(200, [] {
                std::printf("ready\n");
                std::fflush(stdout);
            });
        }
    }
    void mousePressEvent(QMouseEvent* event) override { report("press", event); }
    void mouseReleaseEvent(QMouseEvent* event) override { report("release", event); }
    void mouseMoveEvent(QMouseEvent* event) override {
        motion(event->buttons() & Qt::LeftButton ? "drag" : "move", event->position());
    }
    void enterEvent(QEnterEvent* event) override {
        if (entries_)
            motion("move", event->position());
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            return;
        default:
            break;
        }
        const QString text = QKeySequence(event->keyCombination()).toString(QKeySequence::PortableText);
        std::printf("key %s\n", text.toUtf8().constData());
        std::fflush(stdout);
    }

  private:
    // A motion line, once: an entry and the motion that comes with it tell one place.
    void motion(const char* what, QPointF at) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %.0f %.0f\n", what, at.x(), at.y());
        if (lastMotion_ == line)
            return;
        lastMotion_ = line;
        std::fputs(line, stdout);
        std::fflush(stdout);
    }
    static void report(const char* what, QMouseEvent* event) {
        if (event->button() != Qt::LeftButton)
            return;
        const QPointF at = event->position();
        std::printf("%s %.0f %.0f\n", what, at.x(), at.y());
        std::fflush(stdout);
    }
    bool ramp_;
    bool announced_ = false;
    std::string lastMotion_;
    const bool entries_ = QCoreApplication::arguments().contains(QStringLiteral("--entries"));
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ClickWindow window(app.arguments().contains("--ramp"));
    window.showFullScreen();
    return app.exec();
}
