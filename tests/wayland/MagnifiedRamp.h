#pragma once

// What the magnifier shows over the test window's colour ramp (sl-test-click-window --ramp):
// where it stands, and whether around its centre each point shows the ramp's pixel half as far
// from the centre, that is the window beneath twice as large.
#include <QImage>
#include <QPoint>

#include <cstdlib>

struct MagnifiedRamp {
    int changed = 0;  // pixels that are not the ramp's own
    QPoint centre;    // of those pixels
    int enlarged = 0; // points around the centre that show the ramp twice as large
    int tried = 0;

    static QRgb ramp(QPoint p) { return qRgb((p.x() / 2) % 256, (p.y() / 2) % 256, 100); }
    static bool near(QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 &&
               std::abs(qBlue(a) - qBlue(b)) <= 3;
    }

    // Reads a screenshot of an output the ramp window fills.
    static MagnifiedRamp in(const QImage& shot) {
        MagnifiedRamp seen;
        QPoint sum;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (!near(shot.pixel(x, y), ramp({x, y}))) {
                    sum += QPoint(x, y);
                    ++seen.changed;
                }
            }
        }
        if (seen.changed == 0)
            return seen;
        seen.centre = sum / seen.changed;
        for (int dy = -40; dy <= 40; dy += 8) {
            for (int dx = -40; dx <= 40; dx += 8) {
                ++seen.tried;
                const QPoint at = seen.centre + QPoint(dx, dy);
                seen.enlarged += near(shot.pixel(at), ramp(seen.centre + QPoint(dx / 2, dy / 2))) ? 1 : 0;
            }
        }
        return seen;
    }
};
