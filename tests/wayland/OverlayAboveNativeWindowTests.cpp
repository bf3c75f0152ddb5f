#include "HeadlessSway.h"
#include "platform/wayland/SLLayerShellOverlay.h"
#include "platform/wayland/SLWaylandConnection.h"
#include "platform/wayland/SLWlrVirtualPointer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QProcessEnvironment waylandEnvironment(const HeadlessSway& sway, const QString& runtime) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("WAYLAND_DISPLAY", sway.socket());
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("QT_QPA_PLATFORM", "wayland");
    environment.remove("DISPLAY");
    return environment;
}

// Waits for a line starting with prefix on the process's output; all lines read are kept.
bool waitForLine(QProcess& process, const QString& prefix, QStringList& lines, int milliseconds = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        while (process.canReadLine()) {
            lines << QString::fromUtf8(process.readLine()).trimmed();
            if (lines.back().startsWith(prefix))
                return true;
        }
        process.waitForReadyRead(100);
    }
    return false;
}

} // namespace

// The pointer's picture stays above a fullscreen native window, blended, and a click on it goes
// to the window beneath: the surface takes no input.
TEST(SLLayerShellOverlay, StaysAboveAFullscreenNativeWindowAndLetsItsClicksThrough) {
    HeadlessSway sway;
    ASSERT_EQ(sway.error(), "");
    QTemporaryDir runtime;
    QProcess window;
    window.setProcessEnvironment(waylandEnvironment(sway, runtime.path()));
    window.start(CLICK_WINDOW_BINARY, {});
    QStringList lines;
    ASSERT_TRUE(waitForLine(window, "ready", lines))
        << lines.join('\n').toStdString() << window.readAllStandardError().toStdString();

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
    ASSERT_TRUE(waitForLine(window, "release", lines)) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("press 332 232")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("release 332 232")) << lines.join('\n').toStdString();
    window.kill();
    window.waitForFinished(3000);
}
