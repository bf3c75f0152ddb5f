#include "NativeTestWindow.h"
#include "platform/wayland/SLLayerShellOverlay.h"
#include "platform/wayland/SLWaylandConnection.h"
#include "platform/wayland/SLWlrScreencopy.h"
#include "platform/wayland/SLWlrVirtualKeyboard.h"
#include "platform/wayland/SLWlrVirtualPointer.h"

#include <QThread>
#include <gtest/gtest.h>

#include <optional>

// What a wlroots desktop's own doors do to a native Wayland window: the virtual pointer moves,
// clicks and drags, the virtual keyboard types, and the screen copy shows the window's pixels.
class WlrDoorsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(sway.error(), "");
        ASSERT_TRUE(window.waitFor("ready")) << window.transcript();
        connection = SLWaylandConnection::open(sway.socket().toLocal8Bit().constData());
        ASSERT_NE(connection, nullptr);
    }

    // Runs the connection until the picture is in.
    std::optional<QImage> grab(SLWlrScreencopy& screencopy, const QRect& area) {
        std::optional<QImage> picture;
        screencopy.grab(area, [&picture](QImage image) { picture = std::move(image); });
        for (int i = 0; i < 100 && !picture; ++i) {
            if (!connection->roundtrip())
                break;
            QThread::msleep(20);
        }
        return picture;
    }

    HeadlessSway sway;
    NativeTestWindow window{sway};
    std::unique_ptr<SLWaylandConnection> connection;
};

TEST_F(WlrDoorsTest, ThePointerMovesClicksAndDragsInLayoutPixels) {
    auto pointer = SLWlrVirtualPointer::create(*connection, QSize(2880, 900));
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(connection->roundtrip());
    QThread::msleep(500); // the window binds the seat's new pointer
    // Each point lands on its own pixel, the far ones too.
    for (const char* at : {"500 300", "720 450", "1439 899"}) {
        const QStringList xy = QString(at).split(' ');
        pointer->warp(QPointF(xy[0].toDouble(), xy[1].toDouble()));
        ASSERT_TRUE(window.waitFor("move", 3000)) << at << "\n" << window.transcript();
        EXPECT_EQ(window.lines().back(), QString("move ") + at) << window.transcript();
    }
    pointer->warp(QPointF(500, 300));
    ASSERT_TRUE(window.waitFor("move 500 300")) << window.transcript();

    window.forget();
    pointer->post({SLMouseEvent::LeftMouseDown, QPointF(500, 300)});
    pointer->post({SLMouseEvent::LeftMouseDragged, QPointF(620, 350)});
    pointer->post({SLMouseEvent::LeftMouseDragged, QPointF(700, 400)});
    pointer->post({SLMouseEvent::LeftMouseUp, QPointF(700, 400)});
    ASSERT_TRUE(window.waitFor("release")) << window.transcript();
    EXPECT_EQ(window.lines(),
              (QStringList{"press 500 300", "drag 620 350", "drag 700 400", "release 700 400"}));
}

TEST_F(WlrDoorsTest, TheKeyboardTypesKeysWithTheirModifiers) {
    auto keyboard = SLWlrVirtualKeyboard::create(*connection);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(connection->roundtrip());
    QThread::msleep(300); // the window takes the new keymap
    struct Case {
        const char* key;
        std::vector<std::string> modifiers;
        const char* seen;
    };
    const Case cases[] = {
        {"b", {}, "key B"},
        {"P", {}, "key Shift+P"},
        {"F5", {}, "key F5"},
        {"Page_Down", {}, "key PgDown"},
        {"p", {"ctrl"}, "key Ctrl+P"},
        {"Escape", {}, "key Esc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        window.forget();
        ASSERT_TRUE(keyboard->sendKey(c.key, c.modifiers));
        ASSERT_TRUE(window.waitFor("key")) << window.transcript();
        EXPECT_EQ(window.lines().back(), c.seen);
    }
    EXPECT_FALSE(keyboard->sendKey("F13", {})) << "no key of the keymap";
}

TEST_F(WlrDoorsTest, TheScreenCopyShowsTheNativeWindowAndNotOurOverlays) {
    auto screencopy = SLWlrScreencopy::create(*connection);
    ASSERT_NE(screencopy, nullptr);
    const SLWaylandConnection::Output* right = connection->output("HEADLESS-2");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->layoutRect(), QRect(1440, 0, 1440, 900)) << "places from xdg-output";

    QImage blue(64, 64, QImage::Format_ARGB32_Premultiplied);
    blue.fill(QColor(0, 0, 255));
    SLLayerShellOverlay overlay(*connection, "HEADLESS-1", blue, QPoint(300, 200));
    ASSERT_TRUE(connection->roundtrip());
    ASSERT_TRUE(connection->roundtrip());

    // Across both outputs: the window fills the first; the second shows sway's background.
    const std::optional<QImage> picture = grab(*screencopy, QRect(1240, 100, 400, 200));
    ASSERT_TRUE(picture.has_value());
    ASSERT_FALSE(picture->isNull());
    EXPECT_EQ(picture->size(), QSize(400, 200));
    EXPECT_EQ(picture->pixelColor(100, 100), QColor(0, 160, 0)) << "the native window's pixels";
    EXPECT_NE(picture->pixelColor(300, 100), QColor(0, 160, 0)) << "the other output";

    const std::optional<QImage> under = grab(*screencopy, QRect(300, 200, 64, 64));
    ASSERT_TRUE(under.has_value());
    EXPECT_EQ(under->pixelColor(32, 32), QColor(0, 160, 0))
        << "our overlay is veiled while the copy is taken";
    ASSERT_TRUE(connection->roundtrip());
    ASSERT_TRUE(connection->roundtrip());
    const QImage shot = sway.screenshot("HEADLESS-1");
    EXPECT_EQ(shot.pixelColor(332, 232), QColor(0, 0, 255)) << "and shown again afterwards";

    EXPECT_TRUE(grab(*screencopy, QRect(9000, 9000, 10, 10))->isNull()) << "no output there";
}
