#include "FakeScreenSource.h"
#include "X11TestSupport.h"
#include "overlay/SLExtraWindowManager.h"
#include "overlay/SLMagnifierWindowController.h"
#include "overlay/SLScreenCache.h"
#include "platform/session/SystemScreenGrabber.h"

#include <gtest/gtest.h>

// The magnifier over a window that paints a smooth colour ramp over the whole desktop.
namespace {

SLScreenRef screen(size_t index) {
    return SLScreenCache::sharedInstance().allScreens().at(index);
}

QRgb ramp(int x, int y) {
    return qRgb((x / 2) % 256, (y / 2) % 256, 100);
}

QImage rampImage() {
    QImage image(2880, 900, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ramp(x, y));
    }
    return image;
}

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class SLMagnifierTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (auto& magnifier : magnifiers)
            magnifier->dismiss();
    }
    SLMagnifierWindowController& open(size_t screenIndex) {
        magnifiers.push_back(std::make_unique<SLMagnifierWindowController>());
        magnifiers.back()->showOnScreen(screen(screenIndex));
        return *magnifiers.back();
    }

    RecordingWindow background{QRect(0, 0, 2880, 900), rampImage()};
    std::vector<std::unique_ptr<SLMagnifierWindowController>> magnifiers;
};

} // namespace

TEST_F(SLMagnifierTest, CircleOnScreenIsTheTwiceEnlargedAreaAroundTheCentre) {
    struct Case {
        size_t screen;
        QPointF center; // screen space
    };
    for (const Case& c : {Case{0, {300, 300}}, Case{1, {1800, 300}}}) {
        SCOPED_TRACE(c.screen);
        SLMagnifierWindowController& magnifier = open(c.screen);
        EXPECT_EQ(magnifier.screenCaptureRef().size(), QSize(1440 + 400, 900 + 400));
        EXPECT_EQ(magnifier.origin(), QPointF(200 - 1440.0 * c.screen, 200));
        magnifier.showImageCenter(c.center);
        const QPoint p = SLFlippedPoint(c.center).toPoint();
        // The circle's rim shows the screen 90 points out from the centre at 45 points out.
        settleUntil([&] {
            return near(grabDesktop(QRect(p + QPoint(90, 0), QSize(1, 1))).pixel(0, 0),
                        ramp(p.x() + 45, p.y()), 3);
        });
        EXPECT_EQ(magnifier.pointerCenter(), c.center);
        const QImage shown = grabDesktop(QRect(p - QPoint(100, 100), QSize(200, 200)));
        int checked = 0, wrong = 0;
        for (int v = 4; v < 200; v += 7) {
            for (int u = 4; u < 200; u += 7) {
                if ((u - 100) * (u - 100) + (v - 100) * (v - 100) > 90 * 90)
                    continue;
                ++checked;
                const QRgb expected = ramp(p.x() - 50 + u / 2, p.y() - 50 + v / 2);
                wrong += near(shown.pixel(u, v), expected, 3) ? 0 : 1;
            }
        }
        EXPECT_GT(checked, 500);
        EXPECT_EQ(wrong, 0);
        EXPECT_FALSE(near(shown.pixel(20, 100), ramp(p.x() - 80, p.y()), 3))
            << "enlarged, not the screen as it is";
    }
}

TEST_F(SLMagnifierTest, AtTheScreenCornerThreeQuartersAreTransparent) {
    SLMagnifierWindowController& magnifier = open(0);
    magnifier.showImageCenter(QPointF(0, 900)); // the upper-left corner of LEFT
    const QImage circle = magnifier.window()->image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(circle.size(), QSize(200, 200));
    EXPECT_EQ(magnifier.window()->imageRect(), QRectF(-100, -100, 200, 200));
    EXPECT_EQ(qAlpha(circle.pixel(60, 60)), 0);
    EXPECT_EQ(qAlpha(circle.pixel(140, 60)), 0);
    EXPECT_EQ(qAlpha(circle.pixel(60, 140)), 0);
    EXPECT_EQ(qAlpha(circle.pixel(140, 140)), 255);
    EXPECT_EQ(qAlpha(circle.pixel(195, 195)), 0) << "outside the circle";
    EXPECT_TRUE(near(circle.pixel(140, 140), ramp(20, 20), 3));
}

TEST_F(SLMagnifierTest, CentreOffTheScreenHidesTheCircleAndKeepsTheLastCentre) {
    SLMagnifierWindowController& magnifier = open(0);
    magnifier.showImageCenter(QPointF(700, 400));
    EXPECT_FALSE(magnifier.window()->imageRect().isEmpty());
    magnifier.showImageCenter(QPointF(1500, 400));
    EXPECT_TRUE(magnifier.window()->imageRect().isEmpty());
    EXPECT_EQ(magnifier.pointerCenter(), QPointF(700, 400));
}

TEST_F(SLMagnifierTest, ThePictureIsTakenOnceWhenTheMagnifierOpens) {
    SLMagnifierWindowController& magnifier = open(0);
    RecordingWindow cover(QRect(0, 0, 1440, 900)); // plain white over the ramp
    settle(200);
    magnifier.showImageCenter(QPointF(300, 300));
    const QImage circle = magnifier.window()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(near(circle.pixel(100, 100), ramp(300, 600), 3));
}

TEST_F(SLMagnifierTest, WithTwoScreensOnlyTheOneHoldingTheCentreShowsACircle) {
    SLExtraWindowManager manager;
    manager.startShowingAtPoint(QPointF(300, 300), SLOverlayControl::Magnifier);
    ASSERT_TRUE(manager.mwcs().has_value());
    ASSERT_EQ(manager.mwcs()->size(), 2u);
    const auto& mwcs = *manager.mwcs();
    EXPECT_FALSE(mwcs[0]->window()->imageRect().isEmpty());
    EXPECT_TRUE(mwcs[1]->window()->imageRect().isEmpty());
    manager.setCenterDiffer(1500, 0, false);
    EXPECT_TRUE(mwcs[0]->window()->imageRect().isEmpty());
    EXPECT_FALSE(mwcs[1]->window()->imageRect().isEmpty());
    const SLMagnifierWindowControllerList open = mwcs;
    manager.dismissControl(SLOverlayControl::Magnifier);
    EXPECT_FALSE(manager.mwcs().has_value());
    EXPECT_EQ(open[0]->window(), nullptr);
}

TEST_F(SLMagnifierTest, OnAScaleTwoScreenTheCutIsTwoHundredPixelsAndTheCircleTwoHundredPoints) {
    // LEFT as a Retina screen: the picture is taken at twice its points.
    FakeScreenSource retina(
        {{"LEFT", "DP-1", 11, QRectF(0, 0, 1440, 900), 2.0, true, QGuiApplication::screens().front()}});
    SLMagnifierWindowController& magnifier = open(0);
    EXPECT_EQ(magnifier.screenCaptureRef().size(), QSize(2880 + 400, 1800 + 400));
    EXPECT_EQ(magnifier.origin(), QPointF(200, 200));
    magnifier.showImageCenter(QPointF(300, 300));
    EXPECT_EQ(magnifier.window()->image().size(), QSize(200, 200));
    EXPECT_EQ(magnifier.window()->imageRect(), QRectF(200, 500, 200, 200));
    magnifier.dismiss();
}

TEST_F(SLMagnifierTest, ACutClippedByThePictureIsMaskedByTheCircleAroundItsCentre) {
    // At ratio 5 the 500-pixel cut reaches 250 pixels past the left edge, beyond the 200-pixel
    // margin: it is clipped to 450 x 500 pixels and the circle image is 180 x 200 points.
    FakeScreenSource small(
        {{"LEFT", "DP-1", 11, QRectF(0, 0, 200, 100), 5.0, true, QGuiApplication::screens().front()}});
    SLMagnifierWindowController& magnifier = open(0);
    magnifier.showImageCenter(QPointF(0, 50));
    const QImage circle = magnifier.window()->image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(circle.size(), QSize(180, 200));
    const struct {
        QPoint at;
        int alpha;
    } cases[] = {{{90, 100}, 255}, {{175, 100}, 255}, {{90, 5}, 0}, {{90, 195}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(qAlpha(circle.pixel(c.at)), c.alpha) << c.at.x() << ", " << c.at.y();
    magnifier.dismiss();
}

TEST_F(SLMagnifierTest, FailedCaptureLeavesNothingToCut) {
    SLMagnifierWindowController magnifier;
    magnifier.screenCapture(0xDEADBEEF, 1.0); // no such display
    EXPECT_TRUE(magnifier.screenCaptureRef().isNull());
    magnifier.setOnScreen(screen(0));
    magnifier.showImageCenter(QPointF(300, 300));
    EXPECT_TRUE(magnifier.window()->image().isNull()) << "\"empty\": nothing is drawn";
    EXPECT_EQ(magnifier.pointerCenter(), QPointF(300, 300));
    magnifier.dismiss();
}

TEST_F(SLMagnifierTest, StartingTheMagnifierAgainClosesTheWindowsItReplaces) {
    SLExtraWindowManager manager;
    manager.startShowingAtPoint(QPointF(300, 300), SLOverlayControl::Magnifier);
    const SLMagnifierWindowControllerList first = *manager.mwcs();
    manager.startShowingAtPoint(QPointF(400, 300), SLOverlayControl::Magnifier);
    ASSERT_EQ(manager.mwcs()->size(), 2u);
    EXPECT_NE((*manager.mwcs())[0], first[0]);
    EXPECT_EQ(first[0]->window(), nullptr);
    EXPECT_EQ(first[1]->window(), nullptr);
    EXPECT_NE((*manager.mwcs())[0]->window(), nullptr);
    manager.dismissControl(SLOverlayControl::Magnifier);
}

// A desktop that hands its picture over later (Wayland compositors do): the window shows when it
// comes, with the circle at the centre given meanwhile; a picture that comes after the magnifier
// closed is dropped.
TEST_F(SLMagnifierTest, APictureThatComesLaterShowsTheCircleAtTheCentreGivenMeanwhile) {
    class LaterGrabber : public ScreenGrabber {
      public:
        explicit LaterGrabber(std::vector<Done>& waiting) : waiting_(waiting) {}
        void grab(const QRect&, Done done) override { waiting_.push_back(std::move(done)); }

      private:
        std::vector<Done>& waiting_;
    };
    std::vector<ScreenGrabber::Done> waiting;
    SLSetSystemScreenGrabber(std::make_unique<LaterGrabber>(waiting));

    SLMagnifierWindowController& magnifier = open(0);
    magnifier.showImageCenter(QPointF(300, 300));
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_FALSE(magnifier.window()->isVisible()) << "nothing to show before the picture";
    EXPECT_TRUE(magnifier.window()->image().isNull());
    waiting.front()(rampImage().copy(0, 0, 1440, 900));
    EXPECT_TRUE(magnifier.window()->isVisible());
    EXPECT_FALSE(magnifier.window()->image().isNull()) << "the circle at the centre given meanwhile";

    SLMagnifierWindowController& closed = open(1);
    ASSERT_EQ(waiting.size(), 2u);
    closed.dismiss();
    waiting.back()(rampImage().copy(1440, 0, 1440, 900));
    EXPECT_TRUE(closed.screenCaptureRef().isNull()) << "dropped after closing";
    SLSetSystemScreenGrabber(nullptr);
}
