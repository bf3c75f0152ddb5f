#include "X11TestSupport.h"
#include "overlay/SLMagnifierWindowController.h"
#include "overlay/SLPointerWindowController.h"
#include "overlay/SLScreen.h"
#include "overlay/SLScreenCache.h"
#include "platform/x11/CompositorProbe.h"
#include "platform/x11/XTestCursorInjector.h"

#include <QPainter>
#include <QProcess>

#include <gtest/gtest.h>

// Root-window screenshots of pointer windows over a white window that covers the desktop.
namespace {

SLScreenRef screen(size_t index) {
    return SLScreenCache::sharedInstance().allScreens().at(index);
}

QImage solid(QColor color) {
    QImage image(70, 70, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// A red disc with a soft (half transparent) rim on a clear square.
QImage softDisc() {
    QImage image(70, 70, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 0, 0, 128), 8));
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRectF(8, 8, 54, 54));
    return image;
}

bool isDark(QRgb pixel) {
    return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
}
bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

class OverlayPixels : public ::testing::Test {
  protected:
    void TearDown() override {
        for (auto& controller : controllers)
            controller->dismissOnScreen();
        stopCompositor();
    }
    // One window per screen showing image centred on a point in screen space.
    void showPointer(const QImage& image, QPointF center) {
        for (size_t i = 0; i < 2; ++i) {
            controllers.push_back(std::make_unique<SLPointerWindowController>());
            controllers.back()->setPointerImage(image);
            controllers.back()->setPointerSizeLevel(2);
            controllers.back()->showOnScreen(screen(i));
        }
        for (auto& controller : controllers)
            controller->setPointerCenter(center);
        settle(300);
    }
    bool startCompositor() {
        compositor.start("xcompmgr", {});
        QElapsedTimer timer;
        timer.start();
        while (!SLCompositorIsRunning() && timer.elapsed() < 5000)
            settle(50);
        return SLCompositorIsRunning();
    }
    void stopCompositor() {
        if (compositor.state() == QProcess::NotRunning)
            return;
        compositor.terminate();
        compositor.waitForFinished(3000);
        settle(100);
    }

    RecordingWindow background{QRect(0, 0, 2880, 900)};
    std::vector<std::unique_ptr<SLPointerWindowController>> controllers;
    QProcess compositor;
};

} // namespace

TEST_F(OverlayPixels, PointerOnTheSharedEdgeShows25PointsLeftAnd45Right) {
    ASSERT_FALSE(SLCompositorIsRunning());
    showPointer(solid(Qt::red), QPointF(1450, 300));
    settleUntil([] {
        return isRed(grabDesktop(QRect(1416, 566, 1, 1)).pixel(0, 0)) &&
               isRed(grabDesktop(QRect(1484, 634, 1, 1)).pixel(0, 0));
    });
    // Display row 600 runs through the middle of the square (565 to 635).
    const QImage row = grabDesktop(QRect(1380, 600, 140, 1));
    int left = 0, right = 0;
    for (int x = 0; x < row.width(); ++x) {
        if (isRed(row.pixel(x, 0)))
            (1380 + x < 1440 ? left : right) += 1;
    }
    EXPECT_EQ(left, 25);
    EXPECT_EQ(right, 45);
    const QImage column = grabDesktop(QRect(1450, 540, 1, 120));
    int high = 0;
    for (int y = 0; y < column.height(); ++y)
        high += isRed(column.pixel(0, y)) ? 1 : 0;
    EXPECT_EQ(high, 70);
}

// Holds at any device pixel ratio and on mixed layouts: ctest also runs it with QT_SCALE_FACTOR 1.5
// and 2 and with QT_SCREEN_SCALE_FACTORS giving the two screens different ratios.
TEST_F(OverlayPixels, WithoutCompositorNothingDarkIsDrawnAroundThePointer) {
    ASSERT_FALSE(SLCompositorIsRunning());
    // grabDesktop takes Qt's coordinates of the screen at the origin: X pixels / its ratio.
    const double grabRatio = screen(0)->pixelRatio();
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "LEFT" : "RIGHT");
        const double r = screen(i)->pixelRatio();
        const QPointF centre = screen(i)->frame().center();
        const QPoint pixel = screen(i)->pixelPoint(SLFlippedPoint(centre)).toPoint();
        showPointer(softDisc(), centre);
        const int half = qRound(50 * r);
        const QRect area(pixel - QPoint(half, half), QSize(2 * half, 2 * half));
        const auto grab = [&](const QRect& pixels) {
            return grabDesktop(QRect((QPointF(pixels.topLeft()) / grabRatio).toPoint(),
                                     (QSizeF(pixels.size()) / grabRatio).toSize()));
        };
        settleUntil([&] { return isRed(grab(QRect(pixel, QSize(2, 2))).pixel(0, 0)); });
        const QImage image = grab(area);
        int red = 0, dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                red += isRed(image.pixel(x, y)) ? 1 : 0;
                dark += isDark(image.pixel(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(red, 0.2 * image.width() * image.height()) << "the disc";
        EXPECT_EQ(dark, 0) << "at ratio " << r;
        EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255)) << "the window below shows around it";
        for (auto& controller : controllers)
            controller->dismissOnScreen();
        controllers.clear();
    }
}

// The magnifier's circle, over white, has no dark rim at any ratio either.
TEST_F(OverlayPixels, WithoutCompositorNothingDarkIsDrawnAroundTheMagnifier) {
    ASSERT_FALSE(SLCompositorIsRunning());
    const double r = screen(0)->pixelRatio();
    SLMagnifierWindowController magnifier;
    magnifier.showOnScreen(screen(0));
    magnifier.showImageCenter(screen(0)->frame().center());
    const QRectF circle = magnifier.window()->imageRect();
    ASSERT_FALSE(circle.isEmpty());
    // LEFT is at the origin: window coordinates are Qt's, X pixels / r.
    const QRect area = circle.adjusted(-4, -4, 4, 4).toAlignedRect();
    settleUntil(
        [&] { return !isDark(grabDesktop(QRect(circle.center().toPoint(), QSize(1, 1))).pixel(0, 0)); });
    const QImage image = grabDesktop(area);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += isDark(image.pixel(x, y)) ? 1 : 0;
    }
    EXPECT_EQ(dark, 0) << "at ratio " << r;
    EXPECT_TRUE(magnifier.window()->isVisible());
    EXPECT_EQ(magnifier.window()->mask().boundingRect(), circle.toAlignedRect()) << "cut to the circle";
    magnifier.dismiss();
}

TEST_F(OverlayPixels, WithCompositorTheTranslucentImageIsBlended) {
    ASSERT_TRUE(startCompositor()) << "xcompmgr";
    showPointer(solid(QColor(255, 0, 0, 128)), QPointF(700, 400));
    settleUntil([] { return grabDesktop(QRect(700, 500, 1, 1)).pixel(0, 0) != qRgb(255, 255, 255); });
    ASSERT_TRUE(controllers.front()->window()->isCompositing());
    const QRgb centre = grabDesktop(QRect(700, 500, 1, 1)).pixel(0, 0);
    EXPECT_GT(qRed(centre), 240);
    EXPECT_NEAR(qGreen(centre), 127, 12) << "half red over white";
    EXPECT_NEAR(qBlue(centre), 127, 12);
    const QImage area = grabDesktop(QRect(650, 450, 100, 100));
    for (int y = 0; y < area.height(); y += 3) {
        for (int x = 0; x < area.width(); x += 3)
            ASSERT_FALSE(isDark(area.pixel(x, y))) << x << "," << y;
    }
}

TEST_F(OverlayPixels, AClickAtThePointerReachesTheWindowBelow) {
    showPointer(solid(Qt::red), QPointF(700, 400));
    auto xtest = XTestCursorInjector::create();
    ASSERT_NE(xtest, nullptr);
    background.seen.clear();
    xtest->post({SLMouseEvent::LeftMouseDown, QPointF(700, 500), 0});
    xtest->post({SLMouseEvent::LeftMouseUp, QPointF(700, 500), 0});
    settle(200);
    ASSERT_FALSE(background.seen.empty());
    bool pressed = false;
    for (const auto& seen : background.seen)
        pressed =
            pressed || (seen.type == QEvent::MouseButtonPress && seen.globalPosition == QPoint(700, 500));
    EXPECT_TRUE(pressed);
}

TEST_F(OverlayPixels, PointerFollowsItsCentre) {
    showPointer(solid(Qt::red), QPointF(700, 400));
    for (auto& controller : controllers)
        controller->setPointerCenter(QPointF(1000, 200));
    settleUntil([] { return isRed(grabDesktop(QRect(1000, 700, 1, 1)).pixel(0, 0)); });
    EXPECT_TRUE(isRed(grabDesktop(QRect(1000, 700, 1, 1)).pixel(0, 0)));
    EXPECT_EQ(grabDesktop(QRect(700, 500, 1, 1)).pixel(0, 0), qRgb(255, 255, 255));
}

// Holds at any whole device pixel ratio r: ctest also runs it with QT_SCALE_FACTOR=2. A 70-point square
// centred 10 points right of the shared edge shows 25 r X pixels on LEFT and 45 r on RIGHT.
TEST_F(OverlayPixels, PointerStraddlesTheSharedEdgeInXPixelsAtAnyRatio) {
    ASSERT_FALSE(SLCompositorIsRunning());
    const double r = screen(1)->pixelRatio();
    const QRectF right = screen(1)->frame();
    showPointer(solid(Qt::red), QPointF(right.left() + 10, right.center().y()));
    // grabDesktop takes Qt's coordinates of the screen at the origin: X pixels / r there.
    const auto grabPixels = [r](int x, int y, int width, int height) {
        return grabDesktop(QRect(QPoint(x, y) / r, QSize(width, height) / r));
    };
    settleUntil([&] { return isRed(grabPixels(1440 + 40, 450, 2, 2).pixel(0, 0)); });
    const QImage row = grabPixels(1440 - 200, 450, 400, 2);
    ASSERT_EQ(row.width(), 400);
    int left = 0, rightCount = 0;
    for (int x = 0; x < row.width(); ++x) {
        if (isRed(row.pixel(x, 0)))
            (1240 + x < 1440 ? left : rightCount) += 1;
    }
    EXPECT_EQ(left, qRound(25 * r));
    EXPECT_EQ(rightCount, qRound(45 * r));
}
