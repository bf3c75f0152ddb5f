#include "X11TestSupport.h"
#include "overlay/SLInkLayer.h"
#include "overlay/SLScreen.h"
#include "overlay/SLScreenCache.h"
#include "platform/x11/CompositorProbe.h"
#include "platform/x11/XTestCursorInjector.h"

#include <QProcess>

#include <gtest/gtest.h>

// Root-window screenshots of the ink over a white window that covers the desktop, with and without
// a compositor. ctest runs them at QT_SCALE_FACTOR 1 and 2.
namespace {

SLScreenRef screen(size_t index) {
    return SLScreenCache::sharedInstance().allScreens().at(index);
}

bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}
bool isDark(QRgb pixel) {
    return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
}

class InkPixels : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) {
            compositor.start("xcompmgr", {});
            settleUntil([] { return SLCompositorIsRunning(); }, 5000);
            ASSERT_TRUE(SLCompositorIsRunning()) << "xcompmgr";
        }
        ASSERT_FALSE(GetParam() != SLCompositorIsRunning());
    }
    void TearDown() override {
        ink.wipe();
        if (compositor.state() != QProcess::NotRunning) {
            compositor.terminate();
            compositor.waitForFinished(3000);
        }
        settle(100);
    }
    // X pixels of the screen at the origin, by the screen's ratio: grabDesktop takes Qt's
    // coordinates there (X pixels / the ratio) and answers in X pixels.
    QImage grabPixels(int x, int y, int width, int height) const {
        return grabDesktop(QRect(QPoint(x, y) / r, QSize(width, height) / r));
    }
    // Red pixels in the picture's first row, or with across its first column.
    static int redIn(const QImage& image, bool across = false) {
        int red = 0;
        for (int i = 0; i < (across ? image.height() : image.width()); ++i)
            red += isRed(across ? image.pixel(0, i) : image.pixel(i, 0)) ? 1 : 0;
        return red;
    }

    const double r = screen(0)->pixelRatio();
    RecordingWindow background{QRect(0, 0, 2880, 900)};
    SLInkLayer ink;
    QProcess compositor;
};

} // namespace

// A level stroke of 200 points across LEFT's middle: red along it, 4 points wide with round ends,
// the white window beside it, clicks through it, and nothing once wiped.
TEST_P(InkPixels, AStrokeIsRedFourPointsWideWithTheDesktopBesideAndClicksThrough) {
    const QPointF centre = screen(0)->frame().center(), middle = SLFlippedPoint(centre);
    ink.beginStroke(centre - QPointF(100, 0));
    for (int x = -90; x <= 100; x += 10)
        ink.extendStroke(centre + QPointF(x, 0));
    ink.endStroke();
    const int row = qRound(middle.y() * r), column = qRound(middle.x() * r);
    const int from = qRound((middle.x() - 140) * r), to = qRound((middle.x() + 140) * r);
    ASSERT_TRUE(settleUntil([&] { return isRed(grabPixels(column, row, 1, 1).pixel(0, 0)); }));

    const QImage line = grabPixels(from, row, to - from, 1);
    int first = -1, last = -1;
    for (int x = 0; x < line.width(); ++x) {
        if (isRed(line.pixel(x, 0))) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    EXPECT_EQ(redIn(line), last - first + 1) << "no gap along the stroke";
    EXPECT_NEAR(last - first + 1, 204 * r, 2 * r + 1) << "200 points and the round ends";
    const QImage across = grabPixels(column, row - qRound(10 * r), 1, qRound(20 * r));
    EXPECT_NEAR(redIn(across, true), 4 * r, 1.0) << "4 points wide";

    // Beside the stroke: the window below, nothing dark, nothing red.
    const QImage around = grabPixels(from, row - qRound(30 * r), to - from, qRound(60 * r));
    int dark = 0;
    for (int y = 0; y < around.height(); ++y)
        for (int x = 0; x < around.width(); ++x)
            dark += isDark(around.pixel(x, y)) ? 1 : 0;
    EXPECT_EQ(dark, 0);
    EXPECT_EQ(grabPixels(column, row - qRound(6 * r), 1, 1).pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(grabPixels(column, row + qRound(6 * r), 1, 1).pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(ink.windows().size(), 1u) << "RIGHT is untouched";

    auto xtest = XTestCursorInjector::create();
    ASSERT_NE(xtest, nullptr);
    background.seen.clear();
    xtest->post({SLMouseEvent::LeftMouseDown, middle * r, 0}); // X pixels
    xtest->post({SLMouseEvent::LeftMouseUp, middle * r, 0});
    const auto pressedAt = [&] {
        for (const auto& seen : background.seen) {
            // The previous case clicked here too: Qt may count this press as a double click.
            if (seen.type == QEvent::MouseButtonPress || seen.type == QEvent::MouseButtonDblClick)
                return seen.globalPosition;
        }
        return QPoint(-1, -1);
    };
    settleUntil([&] { return pressedAt() != QPoint(-1, -1); }, 2000);
    std::string seenText;
    for (const auto& seen : background.seen)
        seenText += std::to_string(seen.type) + "@" + std::to_string(seen.globalPosition.x()) + "," +
                    std::to_string(seen.globalPosition.y()) + " ";
    EXPECT_EQ(pressedAt(), middle.toPoint()) << "a click on the ink reaches the window beneath: " << seenText;

    ink.wipe();
    ASSERT_TRUE(settleUntil([&] { return redIn(grabPixels(from, row, to - from, 1)) == 0; }));
    EXPECT_TRUE(ink.windows().empty());
}

// A quick flick leaves no gap: the segments join however far apart the samples are.
TEST_P(InkPixels, AFastStrokeAcrossTheSharedEdgeHasNoGap) {
    const QPointF start(screen(0)->frame().right() - 140, screen(0)->frame().center().y());
    ink.beginStroke(start);
    ink.extendStroke(start + QPointF(200, 0));
    ink.extendStroke(start + QPointF(400, 0));
    ink.endStroke();
    const QPointF left = SLFlippedPoint(start);
    const int row = qRound(left.y() * r);
    ASSERT_TRUE(
        settleUntil([&] { return isRed(grabPixels(qRound((left.x() + 300) * r), row, 1, 1).pixel(0, 0)); }));
    const QImage line = grabPixels(qRound(left.x() * r), row, qRound(400 * r), 1);
    EXPECT_EQ(redIn(line), line.width()) << "red from end to end, on both screens";
    EXPECT_EQ(ink.windows().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(CompositorOrNot, InkPixels, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Compositor" : "NoCompositor"; });
