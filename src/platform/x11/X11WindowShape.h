#pragma once

#include <QRegion>

class QWindow;

// Adds a region, in the window's own pixels, to the shape of a Qt window on X11 (the shape
// extension's union), through Qt's own connection so the request follows Qt's requests for the
// same window in order. The cost is the region's, however large the shape already is: Qt's
// setMask sends the whole shape each time. Returns false, doing nothing, where the window is not
// an X window or the X server has no shape extension. Main thread only.
bool SLAddToWindowShape(QWindow& window, const QRegion& pixels);
