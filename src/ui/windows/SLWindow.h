#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

class SLWindowBorderView;

// The application's window frame: borderless, without shadow, rounded with radius 10 and a
// 1-point border in the theme's window border colour; it can always become the active window.
// Where a compositor blends windows its corners are transparent; on a plain X server they are cut
// away by a shape mask, so no black corners show. Main thread only.
class SLWindow : public QWidget {
  public:
    explicit SLWindow(QString className = "SLWindow", QWidget* parent = nullptr);
    ~SLWindow() override;

    // Takes the content, which fills the window under its border.
    void setContentView(QWidget* content);
    QWidget* contentView() const { return content_; }

    const QString& className() const { return className_; }

    bool movable() const { return movable_; }
    void setMovable(bool movable) { movable_ = movable; }
    // Dragging where no control takes the press moves the window.
    bool movableByWindowBackground() const { return movableByWindowBackground_; }
    void setMovableByWindowBackground(bool movable) { movableByWindowBackground_ = movable; }

    // True when the corners are transparent, false when a shape mask cuts them.
    bool composited() const { return composited_; }

  protected:
    bool event(QEvent* event) override;
    // Tells the application that a window is about to close (kSLWindowWillCloseNotification).
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void updateShape();

    QString className_;
    bool composited_;
    QWidget* content_ = nullptr;
    SLWindowBorderView* border_ = nullptr;
    bool movable_ = true;
    bool movableByWindowBackground_ = false;
    std::optional<QPoint> dragOffset_;
};
