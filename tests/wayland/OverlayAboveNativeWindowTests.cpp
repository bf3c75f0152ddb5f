#include "NativeTestWindow.h"
#include "platform/wayland/SLLayerShellOverlay.h"
#include "platform/wayland/SLWaylandConnection.h"
#include "platform/wayland/SLWlrVirtualPointer.h"

#include <QImage>
#include <QThread>
#include <gtest/gtest.h>

// The pointer's picture stays above a fullscreen native window, blended, and a click on it goes
// to the window beneath: the surface takes no input.
TEST(SLLayerShellOverlay, StaysAboveAFullscreenNativeWindowAndLetsItsClicksThrough) {
    HeadlessSway sway;
    ASSERT_EQ(sway.error(), "");
    NativeTestWindow window(sway);
    ASSERT_TRUE(window.waitFor("ready")) << window.transcript();

    auto connection = SLWaylandConnection::open(sway.socket().toLocal8Bit().constData());
    ASSERT_NE(connection, nullptr);
    QImage picture(64, 64, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0, 0, 255, 255));
    SLLayerShellOverlay overlay(*connection, "HEADLESS-1", picture, QPoint(300, 200));
    ASSERT_TRUE(connection->roundtrip());
    ASSERT_TRUE(connection->roundtrip());
    const QImage shot = sway.screenshot("HEADLESS-1");
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(0, 160, 0)) << "the native window fills the output";
    EXPECT_EQ(shot.pixelColor(332, 232), QColor(0, 0, 255)) << "the picture is above it";

    // The layout: HEADLESS-1 at 0,0 and HEADLESS-2 beside it, 1440 x 900 each.
    auto pointer = SLWlrVirtualPointer::create(*connection, QSize(2880, 900));
    ASSERT_NE(pointer, nullptr);
    // A new pointer device gives the seat its pointer: the window binds it before anything moves.
    ASSERT_TRUE(connection->roundtrip());
    QThread::msleep(500);
    pointer->warp(QPointF(332, 232));
    ASSERT_TRUE(connection->roundtrip());
    QThread::msleep(200);
    pointer->post({SLMouseEvent::LeftMouseDown, QPointF(332, 232)});
    pointer->post({SLMouseEvent::LeftMouseUp, QPointF(332, 232)});
    ASSERT_TRUE(window.waitFor("release")) << window.transcript();
    EXPECT_TRUE(window.lines().contains("press 332 232")) << window.transcript();
    EXPECT_TRUE(window.lines().contains("release 332 232")) << window.transcript();
}
