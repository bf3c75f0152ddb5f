#pragma once

#include <QRect>

#include <vector>

class QScreen;

// A screen's place in the window system's pixels, the one conversion between Qt's screens and
// the window system's: Qt on X11 keeps each screen's pixel top-left and divides its size by the
// ratio; elsewhere Qt's coordinates are the compositor's layout. Main thread.
QRect SLWindowSystemRect(const QScreen& screen);
// Every screen's place, in Qt's order of the screens.
std::vector<QRect> SLWindowSystemRects();
