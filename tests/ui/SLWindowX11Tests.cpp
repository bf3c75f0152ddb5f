#include "ui/windows/SLWindow.h"

#include "platform/x11/CompositorProbe.h"
#include "platform/x11/XTestCursorInjector.h"
#include "ui/controls/SLTheme.h"
#include "ui/windows/SLAlertButton.h"
#include "ui/windows/SLAlertViewController.h"

#include "X11TestSupport.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

// On a plain X server (no compositor) translucent corners would show black: the window's
// rounded shape has to be cut by a shape mask, so what lies behind shows through the corners.

namespace {

class Content : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), SLTheme::themeBackgroundColor());
    }
};

QImage solid(QColor color) {
    QImage image(240, 140, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

} // namespace

TEST(SLWindowX11, WithoutACompositorTheCornersAreCutAndShowWhatLiesBehind) {
    if (SLCompositorIsRunning())
        GTEST_SKIP() << "a compositor runs: the corners are transparent instead";
    const QRect area(300, 200, 240, 140);
    RecordingWindow behind(area, solid(Qt::red));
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

TEST(SLWindowX11, WithACompositorTheCornersAreTransparent) {
    QProcess compositor;
    compositor.start("xcompmgr", {});
    ASSERT_TRUE(settleUntil([] { return SLCompositorIsRunning(); }, 5000)) << "xcompmgr";
    {
        const QRect area(300, 200, 240, 140);
        RecordingWindow behind(area, solid(Qt::red));
        SLWindow window;
        EXPECT_TRUE(window.composited());
        EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
        window.setContentView(new Content);
        window.setGeometry(area);
        window.show();
        const QColor background = SLTheme::themeBackgroundColor();
        ASSERT_TRUE(settleUntil([&] { return QColor(grabDesktop(area).pixel(120, 70)) == background; }));
        const QImage desktop = grabDesktop(area);
        for (QPoint corner : {QPoint(0, 0), QPoint(239, 0), QPoint(0, 139), QPoint(239, 139)})
            EXPECT_TRUE(isRed(desktop.pixel(corner))) << corner.x() << "," << corner.y();
    }
    compositor.terminate();
    compositor.waitForFinished(3000);
    settleUntil([] { return !SLCompositorIsRunning(); });
}

// The dialog on the real server: it takes the focus, and a click of the mouse answers it.
TEST(SLWindowX11, AlertIsAnsweredByARealClick) {
    auto xtest = XTestCursorInjector::create();
    ASSERT_NE(xtest, nullptr);
    std::optional<bool> heard;
    QTimer::singleShot(0, [&] {
        SLAlertViewController* alert = nullptr;
        const bool up = settleUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = top->findChild<SLAlertViewController*>();
                    found != nullptr && found->isShown())
                    alert = found;
            return alert != nullptr && alert->alertWindow()->isActiveWindow();
        });
        ASSERT_TRUE(up) << "the dialog did not take the focus";
        const QPointF yes = alert->button2()->mapToGlobal(alert->button2()->rect().center());
        xtest->warp(yes);
        settle(50);
        xtest->post({SLMouseEvent::LeftMouseDown, yes, 0});
        xtest->post({SLMouseEvent::LeftMouseUp, yes, 0});
    });
    SLAlertViewController::showWithYesNoButtonAlertTitle(
        "Quit", "Really?", [&](SLAlertViewController*, bool yes) { heard = yes; });
    EXPECT_EQ(heard, true);
}
