#pragma once

#include <QWidget>

#include <functional>

// An opaque black window over one screen, above all others, that hides the cursor over it. A
// click on it or Escape asks to lift it (the owner decides). Main thread only.
class SLBlackoutWindow : public QWidget {
  public:
    explicit SLBlackoutWindow(std::function<void()> liftRequested);

    // Covers the screen with this geometry (Qt's, SLScreen::qtGeometry), comes to the front and
    // takes the keyboard, so that Escape reaches it.
    void showOverScreen(const QRect& geometry);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::function<void()> liftRequested_;
};
