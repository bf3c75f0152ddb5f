#include "HeadlessGnome.h"
#include "ProcessLines.h"
#include "platform/gnome/SLGnomeRemoteDesktop.h"
#include "platform/session/SLOverlaySurface.h"
#include "platform/session/SLSession.h"
#include "platform/session/SystemCursor.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace {

const QColor kWindowGreen(0, 160, 0);

// The colour of half-transparent red over background.
void expectHalfRedOver(QColor seen, QColor background) {
    EXPECT_NEAR(seen.red(), (255 + background.red()) / 2, 12) << "red " << seen.red();
    EXPECT_NEAR(seen.green(), background.green() / 2, 12) << "green " << seen.green();
    EXPECT_NEAR(seen.blue(), background.blue() / 2, 12) << "blue " << seen.blue();
}

std::vector<QRect> twoMonitors() {
    return {QRect(0, 0, 1440, 900), QRect(1440, 0, 1440, 900)};
}

} // namespace

// The app's pointer overlay is an XWayland window on GNOME: it shows at its place on both monitors,
// blended, above a fullscreen native Wayland window, and a click on it reaches that window.
TEST(GnomePointerOverlay, StaysAboveAFullscreenNativeWindowOnBothMonitorsAndLetsClicksThrough) {
    HeadlessGnome gnome;
    ASSERT_EQ(gnome.error(), "");
    QTemporaryDir runtime;
    QProcess window;
    QProcessEnvironment native = gnome.clientEnvironment(runtime.path());
    native.insert("QT_QPA_PLATFORM", "wayland");
    window.setProcessEnvironment(native);
    window.start(CLICK_WINDOW_BINARY, {"--motion"});
    QStringList lines;
    ASSERT_TRUE(waitForLine(window, "ready", lines))
        << lines.join('\n').toStdString() << window.readAllStandardError().toStdString();

    QProcess overlay;
    QProcessEnvironment x11 = gnome.clientEnvironment(runtime.path());
    x11.insert("QT_QPA_PLATFORM", "xcb");
    overlay.setProcessEnvironment(x11);
    overlay.start(POINTER_OVERLAY_BINARY, {"400,300", "2440,600"});
    QStringList overlayLines;
    ASSERT_TRUE(waitForLine(overlay, "ready", overlayLines))
        << overlayLines.join('\n').toStdString() << overlay.readAllStandardError().toStdString();

    const QImage shot = gnome.screenshot();
    ASSERT_EQ(shot.size(), QSize(2880, 900)) << gnome.log().toStdString();
    EXPECT_EQ(shot.pixelColor(100, 100), kWindowGreen) << "the native window fills the left monitor";
    expectHalfRedOver(shot.pixelColor(400, 300), kWindowGreen);
    EXPECT_EQ(shot.pixelColor(400, 300 + 60), kWindowGreen) << "nothing drawn around the pointer";
    const QColor desktop = shot.pixelColor(2440, 600 + 60);
    expectHalfRedOver(shot.pixelColor(2440, 600), desktop);

    auto pointer = SLGnomeRemoteDesktop::create(gnome.bus(), twoMonitors);
    ASSERT_NE(pointer, nullptr);
    pointer->open();
    // The session's virtual pointer gives the seat its pointer: the window binds it first.
    QThread::msleep(500);
    pointer->post({SLMouseEvent::LeftMouseDown, QPointF(800, 600)});
    pointer->post({SLMouseEvent::LeftMouseUp, QPointF(800, 600)});
    waitForLine(window, "release", lines);
    pointer->post({SLMouseEvent::LeftMouseDown, QPointF(400, 300)});
    pointer->post({SLMouseEvent::LeftMouseUp, QPointF(400, 300)});
    ASSERT_TRUE(waitForLine(window, "release", lines)) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("press 400 300")) << lines.join('\n').toStdString();
    std::cerr << lines.join(" / ").toStdString() << std::endl;
    pointer->close();
    for (QProcess* process : {&overlay, &window}) {
        process->kill();
        process->waitForFinished(3000);
    }
}

// In GNOME's Wayland session the chooser takes Mutter's remote desktop for the cursor, and the
// overlays stay XWayland windows (no layer shell).
TEST(GnomeSession, TheChooserTakesTheRemoteDesktopAndXWaylandOverlays) {
    HeadlessGnome gnome;
    ASSERT_EQ(gnome.error(), "");
    ::setenv("WAYLAND_DISPLAY", gnome.socket().toLocal8Bit().constData(), 1);
    const SLSession session = SLSession::fromEnvironment();
    EXPECT_TRUE(session.wayland);
    EXPECT_EQ(session.desktop, SLSession::Desktop::Gnome) << "from the compositor's globals alone";
    EXPECT_FALSE(session.layerShell);
    EXPECT_EQ(SLChooseCursorBackend(session, "xcb", true, true), SLCursorBackend::GnomeRemoteDesktop);
    EXPECT_FALSE(SLInstallOverlaySurfaces());
    ::unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(SLOverlaySurfaceFactoryInUse(), nullptr) << "overlays are windows";
}
