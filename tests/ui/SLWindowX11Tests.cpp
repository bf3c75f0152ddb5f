#include "ui/windows/SLWindow.h"

#include "platform/x11/CompositorProbe.h"
#include "ui/controls/SLTheme.h"

#include "X11TestSupport.h"

#include <gtest/gtest.h>

// On a plain X server (no compositor) translucent corners would show black: the window's
// rounded shape has to be cut by a shape mask, so what lies behind shows through the corners.

namespace {

class Content : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), SLTheme::themeBackgroundColor());
    }
};

} // namespace

TEST(SLWindowX11, WithoutACompositorTheCornersAreCutAndShowWhatLiesBehind) {
    if (SLCompositorIsRunning())
        GTEST_SKIP() << "a compositor runs: the corners are transparent instead";
    const QRect area(300, 200, 240, 140);
    const QImage red = [] {
        QImage image(240, 140, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }();
    RecordingWindow behind(area, red);
    SLWindow window;
    EXPECT_FALSE(window.composited());
    window.setContentView(new Content);
    window.setGeometry(area);
    window.show();
    ASSERT_TRUE(settleUntil([&] { return window.isVisible() && !window.mask().isEmpty(); }));
    EXPECT_FALSE(window.testAttribute(Qt::WA_TranslucentBackground));
    const QColor background = SLTheme::themeBackgroundColor();
    ASSERT_TRUE(settleUntil([&] { return QColor(grabDesktop(area).pixel(120, 70)) == background; }));
    const QImage desktop = grabDesktop(area);
    for (QPoint corner : {QPoint(0, 0), QPoint(239, 0), QPoint(0, 139), QPoint(239, 139)})
        EXPECT_EQ(QColor(desktop.pixel(corner)), QColor(Qt::red)) << corner.x() << "," << corner.y();
    // The border runs along the straight edges, one pixel wide, with the content right inside.
    EXPECT_LT(QColor(desktop.pixel(120, 0)).lightness(), 100);
    EXPECT_EQ(QColor(desktop.pixel(120, 2)), background);
    EXPECT_TRUE(window.mask().contains(QPoint(120, 70)));
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
}
