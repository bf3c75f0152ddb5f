#include "TracedApp.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Movement {
    long dx, dy;
    bool pointerHeld;
};

std::vector<Movement> movements(const QByteArray& trace) {
    static const QRegularExpression line(QStringLiteral(
        "^presenter-event .* dx=(-?\\d+) dy=(-?\\d+) customizedPressed=\\d+ cursorPressed=(\\d+)"));
    std::vector<Movement> result;
    for (const QByteArray& text : trace.split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(text));
        if (m.hasMatch() && (m.captured(1) != "0" || m.captured(2) != "0"))
            result.push_back({m.captured(1).toLong(), m.captured(2).toLong(), m.captured(3) == "1"});
    }
    return result;
}

} // namespace

// The remote becomes a pointer: the app traces the movements the engine makes of a played
// hand, and since the first is measured from (0, 0) their running sums are the engine's cursor.
TEST(MotionEndToEnd, AimingTenDegreesRightMovesTheCursorByItsProjection) {
    TracedApp app;
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.waitForFirstEvent());
    QString errors;
    EXPECT_EQ(app.play("plug\npair\nrest 1000ms\npointer down\naim 10 0 over 500ms\nrest 300ms\npointer up\n",
                       &errors),
              0)
        << errors.toStdString();
    app.readFor(500);
    app.stop();
    const QByteArray& trace = app.output();

    const std::vector<Movement> moved = movements(trace);
    ASSERT_FALSE(moved.empty()) << trace.toStdString();
    long x = 0, up = 0;
    bool sawPressed = false;
    for (const Movement& m : moved) {
        const bool firstPressed = m.pointerHeld && !sawPressed;
        const bool wasCentred = x == 2560 && up == 1600;
        x += m.dx;
        up -= m.dy;
        if (firstPressed) {
            // Recentred on the press: the sums stand at the region's centre (this movement brought
            // them there, or they were there already and it is the aim's first step).
            EXPECT_TRUE(wasCentred || (x == 2560 && up == 1600)) << x << ", " << up;
            sawPressed = true;
        }
    }
    EXPECT_TRUE(sawPressed);
    const double across =
        2560.0 * std::tan(10.0 * M_PI / 180.0) / std::tan(std::atan2(std::sin(std::atan(1.6)) * 45.0, 138.0));
    EXPECT_NEAR(x, 2560 + across, 0.05 * across);
    EXPECT_NEAR(up, 1600, 20);
}
