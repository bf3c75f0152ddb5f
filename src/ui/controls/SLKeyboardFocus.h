#pragma once

#include <QColor>
#include <QRectF>
#include <Qt>

class QPainter;
class QWidget;

// How a control shows and passes on the keyboard focus. The ring (two points of the theme's blue,
// which stands out on the white pages and the grey tab row alike) shows once the focus came by
// the keyboard (Tab, an arrow, a key press), not while a click put it there. Main thread only.
class SLKeyboardFocus {
  public:
    static constexpr double kRingWidth = 2;
    static QColor ringColor();

    // Called from the control's focusInEvent and keyPressEvent.
    void focusIn(Qt::FocusReason reason);
    void keyPressed() { byKeyboard_ = true; }
    bool ringVisible(const QWidget* control) const;
    // A rounded ring just inside the rectangle.
    static void drawRing(QPainter& painter, const QRectF& rect, double radius);

    // Chains the focusable controls under root in the order a reader meets them (depth first,
    // each parent's children in the order they were added), so controls made later (a reloaded
    // grid) still come where they stand, not after the window's last button.
    static void orderTabChain(QWidget* root);

  private:
    bool byKeyboard_ = false;
};
