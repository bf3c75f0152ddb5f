#include "HeadlessSway.h"
#include "overlay/SLOverlayWindow.h"
#include "platform/session/SLOverlaySurface.h"
#include "platform/wayland/SLWaylandConnection.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(SLOverlayWindowOnSurfaces, ThePictureGoesToTheCompositorsSurfaceAndTheWindowStaysHidden) {
    HeadlessSway sway;
    ASSERT_EQ(sway.error(), "");
    auto connection = SLWaylandConnection::open(sway.socket().toLocal8Bit().constData());
    ASSERT_NE(connection, nullptr);
    // Qt's offscreen screen stands for HEADLESS-2: the overlay's pictures land there.
    SLSetOverlaySurfaceFactory(
        [&](const QString&, const QRect&) { return SLMakeLayerShellSurface(*connection, "HEADLESS-2"); });
    {
        SLOverlayWindow window;
        EXPECT_TRUE(window.isCompositing()) << "surfaces are always blended";
        QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(0, 255, 0));
        window.setImage(picture);
        window.setImageFrame(QRectF(500, 300, 40, 40));
        window.showOverScreen(QGuiApplication::primaryScreen()->geometry());
        EXPECT_FALSE(window.isVisible());
        ASSERT_TRUE(connection->roundtrip());
        ASSERT_TRUE(connection->roundtrip());
        const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        QImage shot = sway.screenshot("HEADLESS-2");
        ASSERT_FALSE(shot.isNull());
        const QColor background = shot.pixelColor(5, 5);
        EXPECT_EQ(shot.pixelColor(QPointF(520 * ratio, 320 * ratio).toPoint()), QColor(0, 255, 0));

        // The frame follows the pointer; an empty image takes the picture away.
        window.setImageFrame(QRectF(100, 100, 40, 40));
        ASSERT_TRUE(connection->roundtrip());
        shot = sway.screenshot("HEADLESS-2");
        EXPECT_EQ(shot.pixelColor(QPointF(120 * ratio, 120 * ratio).toPoint()), QColor(0, 255, 0));
        EXPECT_EQ(shot.pixelColor(QPointF(520 * ratio, 320 * ratio).toPoint()), background);
        window.setImage(QImage());
        ASSERT_TRUE(connection->roundtrip());
        shot = sway.screenshot("HEADLESS-2");
        EXPECT_EQ(shot.pixelColor(QPointF(120 * ratio, 120 * ratio).toPoint()), background);
    }
    SLSetOverlaySurfaceFactory(nullptr);
}

TEST(SLInstallOverlaySurfaces, AWaylandSessionWithTheLayerShellGetsSurfacesForItsOutputs) {
    HeadlessSway sway;
    ASSERT_EQ(sway.error(), "");
    ::setenv("WAYLAND_DISPLAY", sway.socket().toLocal8Bit().constData(), 1);
    EXPECT_TRUE(SLInstallOverlaySurfaces());
    ::unsetenv("WAYLAND_DISPLAY");
    ASSERT_NE(SLOverlaySurfaceFactoryInUse(), nullptr);
    EXPECT_NE(SLOverlaySurfaceFactoryInUse()("HEADLESS-1", QRect()), nullptr);
    // XWayland names its screens anew but keeps the layout's places.
    EXPECT_NE(SLOverlaySurfaceFactoryInUse()("XWAYLAND1", QRect(1440, 0, 1440, 900)), nullptr);
    EXPECT_EQ(SLOverlaySurfaceFactoryInUse()("DP-9", QRect(0, 0, 800, 600)), nullptr)
        << "no surface for a screen the compositor lacks";
    SLSetOverlaySurfaceFactory(nullptr);
}
