#include "HeadlessKWin.h"
#include "NativeTestWindow.h"
#include "platform/wayland/SLLayerShellOverlay.h"
#include "platform/wayland/SLWaylandConnection.h"
#include "platform/wayland/SLWaylandGlobals.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QColor kWindowGreen(0, 160, 0);

// A headless KWin with the native click window full screen on its first output.
class KWinWithWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(kwin.error(), "");
        window = std::make_unique<NativeTestWindow>(kwin.socket());
        ASSERT_TRUE(window->waitFor("ready")) << window->transcript();
        // KWin gives its seat a pointer when the fake input device appears; the window binds it
        // a moment later: motion is seen from then on.
        bool seen = false;
        for (int i = 0; i < 40 && !seen; ++i) {
            inject(QStringLiteral("move %1 5").arg(5 + i % 2));
            seen = window->waitFor("move", 250);
        }
        ASSERT_TRUE(seen) << "the window never saw the pointer";
        window->forget();
    }

    // Asks the trusted client, expecting "ok".
    void inject(const QString& command) {
        ASSERT_EQ(kwin.ask(command).toStdString(), "ok") << command.toStdString();
    }
    // The window's lines up to the first one starting with prefix.
    QStringList linesUpTo(const QString& prefix) {
        window->forget();
        EXPECT_TRUE(window->waitFor(prefix)) << window->transcript();
        return window->lines();
    }

    HeadlessKWin kwin{KWIN_CLIENT_BINARY};
    std::unique_ptr<NativeTestWindow> window;
};

// Half-transparent red with an opaque blue middle.
QImage pointerPicture() {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 0, 0, 128));
    QPainter painter(&image);
    painter.fillRect(24, 24, 16, 16, QColor(0, 0, 255));
    return image;
}

} // namespace

// The pointer's picture stays above a fullscreen native window, blended, on both outputs, and a
// click on it (KWin's fake input) goes to the window beneath: the surface takes no input.
TEST_F(KWinWithWindow, ThePointerStaysAboveAFullscreenNativeWindowAndLetsItsClicksThrough) {
    auto connection = SLWaylandConnection::open(kwin.socket().toLocal8Bit().constData());
    ASSERT_NE(connection, nullptr);
    SLLayerShellOverlay first(*connection, "Virtual-0", pointerPicture(), QPoint(300, 200));
    SLLayerShellOverlay second(*connection, "Virtual-1", pointerPicture(), QPoint(500, 600));
    ASSERT_TRUE(connection->roundtrip());
    ASSERT_TRUE(connection->roundtrip());
    ASSERT_TRUE(first.valid());
    ASSERT_TRUE(second.valid());

    const QImage shot = kwin.screenshot("Virtual-0");
    ASSERT_FALSE(shot.isNull()) << kwin.log();
    EXPECT_EQ(shot.pixelColor(100, 100), kWindowGreen) << "the native window fills the output";
    EXPECT_EQ(shot.pixelColor(332, 232), QColor(0, 0, 255)) << "the picture is above it";
    const QColor edge = shot.pixelColor(304, 204);
    EXPECT_NEAR(edge.red(), 128, 3) << "half red over the window's green: blended";
    EXPECT_NEAR(edge.green(), 80, 3);
    const QImage other = kwin.screenshot("Virtual-1");
    ASSERT_FALSE(other.isNull());
    EXPECT_EQ(other.pixelColor(532, 632), QColor(0, 0, 255)) << "the second output shows its picture";

    inject("press 332 232");
    inject("release 332 232");
    const QStringList seen = linesUpTo("release");
    EXPECT_TRUE(seen.contains("press 332 232")) << seen.join('\n').toStdString();
    EXPECT_TRUE(seen.contains("release 332 232")) << seen.join('\n').toStdString();
}

// Motion lands where asked, in layout pixels; a drag keeps the button held on the way.
TEST_F(KWinWithWindow, FakeInputMovesClicksAndDragsInANativeWindow) {
    inject("move 700 400");
    EXPECT_TRUE(linesUpTo("move").contains("move 700 400"));

    inject("press 700 400");
    inject("drag 800 450");
    inject("drag 900 500");
    inject("release 900 500");
    const QStringList seen = linesUpTo("release");
    EXPECT_EQ(seen.front(), "press 700 400") << seen.join('\n').toStdString();
    EXPECT_TRUE(seen.contains("drag 800 450")) << seen.join('\n').toStdString();
    EXPECT_TRUE(seen.contains("drag 900 500")) << seen.join('\n').toStdString();
    EXPECT_EQ(seen.back(), "release 900 500");
    for (const QString& line : seen)
        EXPECT_FALSE(line.startsWith("move ")) << "the button stayed held";
}

// Keys reach the focused native window, with their modifiers.
TEST_F(KWinWithWindow, FakeInputTypesKeysIntoTheFocusedWindow) {
    // The window takes the focus when the pointer clicks it.
    inject("press 100 100");
    inject("release 100 100");
    linesUpTo("release");
    struct Case {
        const char* command;
        const char* seen;
    };
    const Case cases[] = {
        {"key b", "key B"},
        {"key P", "key Shift+P"},
        {"key b ctrl", "key Ctrl+B"},
        {"key F5", "key F5"},
        {"key Page_Down", "key PgDown"},
        {"key Return", "key Return"},
        {"key Left alt", "key Alt+Left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        inject(c.command);
        EXPECT_EQ(linesUpTo("key").back().toStdString(), c.seen);
    }
    EXPECT_EQ(kwin.ask("key NoSuchKey").toStdString(), "refused");
}

// The magnifier's grabber pictures what KWin shows: the native window's pixels, not black, at
// the area's size, also across the two outputs.
TEST_F(KWinWithWindow, TheGrabberPicturesTheNativeWindow) {
    const QImage inside = kwin.grab(QRect(100, 100, 200, 120));
    ASSERT_FALSE(inside.isNull()) << kwin.log();
    EXPECT_EQ(inside.size(), QSize(200, 120));
    for (const QPoint at : {QPoint(0, 0), QPoint(199, 119), QPoint(100, 60)})
        EXPECT_EQ(inside.pixelColor(at), kWindowGreen) << at.x() << "," << at.y();

    const QImage across = kwin.grab(QRect(1340, 0, 200, 100));
    ASSERT_FALSE(across.isNull());
    EXPECT_EQ(across.size(), QSize(200, 100));
    EXPECT_EQ(across.pixelColor(50, 50), kWindowGreen);
    EXPECT_NE(across.pixelColor(150, 50), kWindowGreen) << "the second output has no window";
}

// The grabber veils the program's own overlays while KWin takes the picture (the magnifier
// shows what lies beneath), and shows them again after; another program's overlay stays.
TEST_F(KWinWithWindow, TheGrabberVeilsItsOwnOverlaysMeanwhile) {
    QProcess owner;
    kwin.startAsUser(owner, {kwin.trustedClient()}, {{"QT_QPA_PLATFORM", "offscreen"}});
    owner.write("overlay 300 200\n");
    ASSERT_TRUE(owner.waitForReadyRead(20000));
    ASSERT_EQ(owner.readLine().trimmed().toStdString(), "ok");
    const QRect place(300, 200, 64, 64);

    EXPECT_EQ(kwin.grab(place).pixelColor(32, 32), QColor(0, 0, 255)) << "another program's grab sees it";
    owner.write("grab 300 200 64 64 " + kwin.runtime().toUtf8() + "/veiled.png\n");
    ASSERT_TRUE(owner.waitForReadyRead(20000));
    ASSERT_EQ(owner.readLine().trimmed().toStdString(), "grabbed 64 64");
    EXPECT_EQ(QImage(kwin.runtime() + "/veiled.png").pixelColor(32, 32), kWindowGreen)
        << "its own grab does not";
    EXPECT_EQ(kwin.grab(place).pixelColor(32, 32), QColor(0, 0, 255)) << "shown again after";
    owner.closeWriteChannel();
    owner.waitForFinished(5000);
}

// In a KDE session the app picks KWin's doors: the layer shell for overlays, fake input for the
// cursor and keys, the screenshot service for the magnifier. KWin shows its fake input only to the
// program a desktop entry names: not to this test's own process.
TEST(KWinSession, TheProgramItsDesktopEntryNamesGetsFakeInputAndOthersDoNot) {
    HeadlessKWin kwin(KWIN_CLIENT_BINARY);
    ASSERT_EQ(kwin.error(), "");
    EXPECT_EQ(kwin.ask("session").toStdString(),
              "session Wayland session on KDE: layer shell yes, virtual pointer no, virtual keyboard no, "
              "screen copy no, KDE fake input yes; cursor KdeFakeInput; keys KdeFakeInput; "
              "grabber KWinScreenShot; overlays yes");

    const std::optional<SLWaylandGlobals> globals =
        SLWaylandGlobals::probe(kwin.socket().toLocal8Bit().constData());
    ASSERT_TRUE(globals.has_value());
    EXPECT_TRUE(globals->layerShell());
    EXPECT_FALSE(globals->offers("org_kde_kwin_fake_input"));
}

// The same program at a path no desktop entry names, run by the same user: KWin hides its fake
// input from it and refuses its screenshots, and the grabber hands back no picture.
TEST(KWinSession, AProgramNoDesktopEntryNamesGetsNeitherFakeInputNorScreenshots) {
    HeadlessKWin kwin(KWIN_CLIENT_BINARY);
    ASSERT_EQ(kwin.error(), "");
    const QString copy = kwin.runtime() + "/untrusted-client";
    ASSERT_TRUE(QFile::copy(KWIN_CLIENT_BINARY, copy));
    QProcess untrusted;
    kwin.startAsUser(untrusted, {copy}, {{"QT_QPA_PLATFORM", "offscreen"}});
    untrusted.write("session\ngrab 0 0 100 100 " + kwin.runtime().toUtf8() + "/refused.png\n");
    QStringList lines;
    while (lines.isEmpty() || !lines.back().startsWith("grab")) {
        ASSERT_TRUE(untrusted.waitForReadyRead(20000)) << lines.join('\n').toStdString();
        while (untrusted.canReadLine())
            lines << QString::fromUtf8(untrusted.readLine()).trimmed();
    }
    const QString session = lines.filter(QRegularExpression("^session ")).value(0);
    EXPECT_TRUE(session.contains("KDE fake input no; cursor ")) << session.toStdString();
    EXPECT_TRUE(session.contains("grabber KWinScreenShot")) << session.toStdString();
    EXPECT_EQ(lines.back().toStdString(), "grab failed");
    EXPECT_EQ(lines
                  .filter("[Alert] KWin refuses Stagelume's screenshots: start Stagelume from its installed "
                          "desktop entry")
                  .size(),
              1)
        << lines.join('\n').toStdString();
    untrusted.closeWriteChannel();
    untrusted.waitForFinished(5000);
}
