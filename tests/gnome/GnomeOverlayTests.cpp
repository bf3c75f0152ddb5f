#include "HeadlessGnome.h"
#include "NativeTestWindow.h"
#include "ProcessLines.h"
#include "platform/gnome/SLGnomeRemoteDesktop.h"
#include "platform/session/SLOverlaySurface.h"
#include "platform/session/SLSession.h"
#include "platform/session/SystemCursor.h"
#include "platform/session/SystemKeys.h"
#include "platform/session/SystemScreenGrabber.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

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

// A fullscreen native Wayland window on the left monitor, and the app's pointer overlay (an
// XWayland window on GNOME) showing half-transparent red at 400,300 and 2440,600.
class GnomePointerOverlay : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(gnome.error(), "");
        window = std::make_unique<NativeTestWindow>(gnome.socket(), QStringList{"--entries"});
        ASSERT_TRUE(window->waitFor("ready")) << window->transcript();
        QProcessEnvironment x11 = gnome.clientEnvironment(runtime.path());
        x11.insert("QT_QPA_PLATFORM", "xcb");
        overlay.setProcessEnvironment(x11);
        overlay.start(POINTER_OVERLAY_BINARY, overlayArguments());
        QStringList overlayLines;
        ASSERT_TRUE(waitForLine(overlay, "ready", overlayLines))
            << overlayLines.join('\n').toStdString() << overlay.readAllStandardError().toStdString();
    }
    void TearDown() override {
        overlay.kill();
        overlay.waitForFinished(3000);
        window.reset();
    }
    virtual QStringList overlayArguments() const { return {"400,300", "2440,600"}; }
    // Aimed, then clicked through Mutter's remote desktop: the window under the overlay sees the
    // pointer arrive, then the click.
    void expectTheClickReachesTheWindow(QPoint at) {
        auto pointer = SLGnomeRemoteDesktop::create(gnome.bus(), twoMonitors);
        ASSERT_NE(pointer, nullptr);
        pointer->open();
        ASSERT_TRUE(waitUntilOpen(*pointer));
        // The session's virtual pointer gives the seat its pointer: the window binds it first.
        QThread::msleep(500);
        pointer->warp(at);
        ASSERT_TRUE(window->waitFor(QStringLiteral("move %1 %2").arg(at.x()).arg(at.y())))
            << window->transcript();
        pointer->post({SLMouseEvent::LeftMouseDown, at});
        pointer->post({SLMouseEvent::LeftMouseUp, at});
        ASSERT_TRUE(window->waitFor("release")) << window->transcript();
        EXPECT_TRUE(window->lines().contains(QStringLiteral("press %1 %2").arg(at.x()).arg(at.y())))
            << window->transcript();
    }

    HeadlessGnome gnome;
    QTemporaryDir runtime;
    std::unique_ptr<NativeTestWindow> window;
    QProcess overlay;
};

} // namespace

TEST_F(GnomePointerOverlay, ShowsAtItsPlaceOnBothMonitorsBlendedAboveAFullscreenNativeWindow) {
    // The shell draws a new window in one of its next frames, later on a loaded machine.
    QImage shot = gnome.screenshot();
    for (int i = 0; i < 50 && shot.size() == QSize(2880, 900) &&
                    (shot.pixelColor(400, 300) == kWindowGreen || shot.pixelColor(100, 100) != kWindowGreen);
         ++i) {
        QThread::msleep(100);
        shot = gnome.screenshot();
    }
    ASSERT_EQ(shot.size(), QSize(2880, 900)) << gnome.log().toStdString();
    EXPECT_EQ(shot.pixelColor(100, 100), kWindowGreen) << "the native window fills the left monitor";
    expectHalfRedOver(shot.pixelColor(400, 300), kWindowGreen);
    EXPECT_EQ(shot.pixelColor(400, 300 + 60), kWindowGreen) << "nothing drawn around the pointer";
    const QColor desktop = shot.pixelColor(2440, 600 + 60);
    expectHalfRedOver(shot.pixelColor(2440, 600), desktop);
}

// The overlay windows cover their screens, with an empty input shape. GNOME 43 (Mutter 43.8,
// Xwayland 22.1) did not always honour it: the window beneath saw no pointer at all in about half
// the runs, Mutter handing the pointer to the overlay's XWayland surface (the X server then put it
// in Mutter's guard window). Cut to the picture's rectangle as well, the windows let it through.
TEST_F(GnomePointerOverlay, AClickOnThePictureReachesTheNativeWindowBeneath) {
    expectTheClickReachesTheWindow(QPoint(400, 300));
}

// The highlighter's ink on GNOME: an XWayland window, blended and cut to the ink's shape.
class GnomeInk : public GnomePointerOverlay {
  protected:
    QStringList overlayArguments() const override { return {"--ink", "300,400", "400,400", "500,400"}; }
};

// A red stroke of 200 pixels over the fullscreen native window, the window beside it, and a click
// on the stroke reaching the window beneath.
TEST_F(GnomeInk, AStrokeShowsOverANativeWindowAndLetsItsClickThrough) {
    QImage shot = gnome.screenshot();
    for (int i = 0;
         i < 50 && shot.size() == QSize(2880, 900) && shot.pixelColor(400, 400) != QColor(255, 0, 0); ++i) {
        QThread::msleep(100);
        shot = gnome.screenshot();
    }
    ASSERT_EQ(shot.size(), QSize(2880, 900)) << gnome.log().toStdString();
    int red = 0;
    for (int x = 280; x < 520; ++x)
        red += shot.pixelColor(x, 400) == QColor(255, 0, 0) ? 1 : 0;
    EXPECT_NEAR(red, 202, 3) << "200 pixels and the round ends";
    EXPECT_EQ(shot.pixelColor(400, 408), kWindowGreen) << "the window beside the ink";
    EXPECT_EQ(shot.pixelColor(250, 400), kWindowGreen);
    expectTheClickReachesTheWindow(QPoint(400, 400));
}

// In GNOME's Wayland session the choosers take Mutter's remote desktop for the cursor and keys,
// the desktop portal for pictures, and the overlays stay XWayland windows (no layer shell).
TEST(GnomeSession, TheChoosersTakeTheRemoteDesktopThePortalAndXWaylandOverlays) {
    HeadlessGnome gnome;
    ASSERT_EQ(gnome.error(), "");
    ::setenv("WAYLAND_DISPLAY", gnome.socket().toLocal8Bit().constData(), 1);
    const SLSession session = SLSession::fromEnvironment();
    EXPECT_TRUE(session.wayland);
    EXPECT_EQ(session.desktop, SLSession::Desktop::Gnome) << "from the compositor's globals alone";
    EXPECT_FALSE(session.layerShell);
    EXPECT_EQ(SLChooseCursorBackend(session, "xcb", true, true), SLCursorBackend::GnomeRemoteDesktop);
    EXPECT_EQ(SLChooseKeyBackend(session, "xcb", true, true), SLKeyBackend::GnomeRemoteDesktop);
    EXPECT_EQ(SLChooseGrabBackend(session, "xcb"), SLGrabBackend::GnomePortal);
    // GNOME's overlays are windows by design: nothing to alert the user about.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(SLInstallOverlaySurfaces(session));
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("[Alert]"), std::string::npos);
    ::unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(SLOverlaySurfaceFactoryInUse(), nullptr) << "overlays are windows";
}
