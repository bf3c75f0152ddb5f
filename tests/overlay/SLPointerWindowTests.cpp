#include "X11TestSupport.h"
#include "overlay/SLImageTint.h"
#include "overlay/SLPointerWindowController.h"
#include "overlay/SLScreenCache.h"

#include <gtest/gtest.h>

namespace {

QImage solid(int width, int height, QColor color = Qt::red) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

SLScreenRef screen(size_t index) {
    return SLScreenCache::sharedInstance().allScreens().at(index);
}

// A controller shown on a screen, as the overlay manager sets one up.
std::unique_ptr<SLPointerWindowController> shownController(const QImage& image, int64_t level,
                                                           size_t screenIndex = 0) {
    auto controller = std::make_unique<SLPointerWindowController>();
    controller->setControl(SLOverlayControl::Pointer);
    controller->setPointerImage(image);
    controller->setPointerSizeLevel(level);
    controller->showOnScreen(screen(screenIndex));
    return controller;
}

} // namespace

TEST(SLPointerWindowController, ImageIsScaledProportionallyDownNeverUp) {
    struct Case {
        const char* label;
        QImage image;
        int64_t level;
        QRectF drawn; // window coordinates, centre (700, 400) on LEFT = display (700, 500)
    };
    const std::vector<Case> cases = {
        {"40 x 40 at level 2 stays 40 x 40", solid(40, 40), 2, QRectF(680, 480, 40, 40)},
        {"200 x 100 at level 0 shrinks to 35 x 17.5", solid(200, 100), 0, QRectF(682.5, 491.25, 35, 17.5)},
        {"a rendered style of 140 pixels fills level 1", solid(140, 140), 1,
         QRectF(673.75, 473.75, 52.5, 52.5)},
        {"level 5 shows nothing", solid(40, 40), 5, QRectF()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto controller = shownController(c.image, c.level);
        controller->setPointerCenter(QPointF(700, 400));
        EXPECT_EQ(controller->window()->imageRect(), c.drawn);
        controller->dismissOnScreen();
    }
    EXPECT_EQ(SLPointerWindowController::sideForSizeLevel(-1), 0);
}

TEST(SLPointerWindowController, HiddenImageStaysHiddenWhenReplaced) {
    auto controller = shownController(solid(70, 70), 2);
    controller->setPointerCenter(QPointF(700, 400));
    controller->setShouldHide(true);
    EXPECT_TRUE(controller->window()->imageRect().isEmpty());
    controller->setPointerImage(solid(30, 30, Qt::blue));
    EXPECT_TRUE(controller->window()->imageRect().isEmpty());
    controller->setShouldHide(false);
    EXPECT_EQ(controller->window()->imageRect(), QRectF(685, 485, 30, 30));
}

TEST(SLPointerWindowController, PointerStraddlingTwoScreensShowsItsPartOnEach) {
    auto left = shownController(solid(70, 70), 2, 0);
    auto right = shownController(solid(70, 70), 2, 1);
    for (auto* controller : {left.get(), right.get()})
        controller->setPointerCenter(QPointF(1450, 300));
    const QRectF onLeft = left->window()->imageRect() & QRectF(left->window()->rect());
    const QRectF onRight = right->window()->imageRect() & QRectF(right->window()->rect());
    EXPECT_EQ(onLeft, QRectF(1415, 565, 25, 70));
    EXPECT_EQ(onRight, QRectF(0, 565, 45, 70));
}

TEST(SLPointerWindowController, WindowIsAClickThroughOverlayCoveringItsScreen) {
    auto controller = shownController(solid(70, 70), 0, 1);
    SLPointerWindow* window = controller->window();
    EXPECT_EQ(window->geometry(), QRect(1440, 0, 1440, 900));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(controller->onScreen(), screen(1));
    EXPECT_NE(controller->debugDescription().find(", control = 1"), std::string::npos);

    controller->showOnScreen(screen(0));
    EXPECT_EQ(controller->onScreen(), screen(1)) << "shown once";
    controller->dismissOnScreen();
    EXPECT_EQ(controller->window(), nullptr);
    EXPECT_EQ(controller->onScreen(), nullptr);
}

TEST(SLImageTint, ColourTimesGreyKeepsTransparency) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 255, 255, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    EXPECT_EQ(SLImageTintedWithColor(image, std::nullopt), image);
    const QImage tinted =
        SLImageTintedWithColor(image, QColor(255, 0, 128)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(tinted.size(), image.size());
    EXPECT_EQ(tinted.pixel(0, 0), qRgba(191, 0, 96, 255));
    EXPECT_EQ(qAlpha(tinted.pixel(1, 0)), 0);
}

TEST(SLImageTint, GreyOneBitAndPaletteImagesTakeTheColour) {
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.setPixel(0, 0, qRgb(255, 255, 255));
    grey.setPixel(1, 0, qRgb(0, 0, 0));
    QImage mono(2, 1, QImage::Format_Mono);
    mono.setColorTable({qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 0)});
    mono.setPixel(0, 0, 0);
    mono.setPixel(1, 0, 1);
    QImage palette(2, 1, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 0)});
    palette.setPixel(0, 0, 0);
    palette.setPixel(1, 0, 1);
    const struct {
        const char* label;
        QImage image;
        int rightAlpha;
    } cases[] = {{"greyscale", grey, 255}, {"1-bit", mono, 0}, {"palette", palette, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QImage tinted = SLImageTintedWithColor(c.image, QColor(255, 0, 128));
        EXPECT_TRUE(tinted.hasAlphaChannel());
        EXPECT_EQ(tinted.pixel(0, 0), qRgba(191, 0, 96, 255)) << "the colour, not a grey";
        EXPECT_EQ(qAlpha(tinted.pixel(1, 0)), c.rightAlpha);
    }
}
