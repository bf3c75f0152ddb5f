#include "HeadlessKWin.h"
#include "HeadlessSway.h"
#include "platform/wayland/SLLayerShellOverlay.h"
#include "platform/wayland/SLWaylandConnection.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Half-transparent red with an opaque blue middle.
QImage picture() {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 0, 0, 128));
    QPainter painter(&image);
    painter.fillRect(24, 24, 16, 16, QColor(0, 0, 255));
    return image;
}

// The compositors with the layer shell, each with its two 1440x900 outputs.
struct Sway : HeadlessSway {
    static constexpr const char* kOutputs[] = {"HEADLESS-1", "HEADLESS-2"};
};
struct KWin : HeadlessKWin {
    static constexpr const char* kOutputs[] = {"Virtual-0", "Virtual-1"};
    KWin() : HeadlessKWin(KWIN_CLIENT_BINARY) {}
};

template <typename Compositor> class SLLayerShellOverlayOn : public ::testing::Test {};
using Compositors = ::testing::Types<Sway, KWin>;
struct CompositorNames {
    template <typename T> static std::string GetName(int) {
        return std::is_same_v<T, Sway> ? "Sway" : "KWin";
    }
};
TYPED_TEST_SUITE(SLLayerShellOverlayOn, Compositors, CompositorNames);

} // namespace

TYPED_TEST(SLLayerShellOverlayOn, ThePictureShowsBlendedWhereAskedOnEitherOutput) {
    TypeParam compositor;
    ASSERT_EQ(compositor.error(), "");
    auto connection = SLWaylandConnection::open(compositor.socket().toLocal8Bit().constData());
    ASSERT_NE(connection, nullptr);
    ASSERT_NE(connection->output(TypeParam::kOutputs[0]), nullptr);
    ASSERT_NE(connection->output(TypeParam::kOutputs[1]), nullptr);
    EXPECT_EQ(connection->output(TypeParam::kOutputs[1])->size, QSize(1440, 900));

    for (const char* name : TypeParam::kOutputs) {
        SCOPED_TRACE(name);
        SLLayerShellOverlay overlay(*connection, name, picture(), QPoint(300, 200));
        ASSERT_TRUE(connection->roundtrip());
        ASSERT_TRUE(overlay.valid());
        ASSERT_TRUE(connection->roundtrip());
        QImage shot = compositor.screenshot(name);
        ASSERT_FALSE(shot.isNull()) << "no screenshot";
        const QColor background = shot.pixelColor(100, 100);
        const QColor middle = shot.pixelColor(300 + 32, 200 + 32);
        const QColor edge = shot.pixelColor(300 + 4, 200 + 4);
        EXPECT_EQ(middle, QColor(0, 0, 255));
        // Half red over the background: blended, not opaque and not missing.
        EXPECT_NEAR(edge.red(), 128 + background.red() / 2, 3);
        EXPECT_NEAR(edge.green(), background.green() / 2, 3);

        overlay.moveTo(QPoint(10, 20));
        ASSERT_TRUE(connection->roundtrip());
        shot = compositor.screenshot(name);
        EXPECT_EQ(shot.pixelColor(10 + 32, 20 + 32), QColor(0, 0, 255));
        EXPECT_EQ(shot.pixelColor(300 + 32, 200 + 32), background) << "the old place is cleared";

        // A stream of moves faster than the compositor takes the pictures: it ends where the
        // last one asked, with nothing left on the way.
        for (int step = 1; step <= 40; ++step)
            overlay.moveTo(QPoint(10 + 20 * step, 20 + 10 * step));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(connection->roundtrip());
        shot = compositor.screenshot(name);
        EXPECT_EQ(shot.pixelColor(810 + 32, 420 + 32), QColor(0, 0, 255));
        for (int step : {0, 1, 10, 20, 30})
            EXPECT_EQ(shot.pixelColor(10 + 20 * step + 32, 20 + 10 * step + 32), background)
                << "step " << step;
    }
}

TYPED_TEST(SLLayerShellOverlayOn, AnUnknownOutputGivesNoSurface) {
    TypeParam compositor;
    ASSERT_EQ(compositor.error(), "");
    auto connection = SLWaylandConnection::open(compositor.socket().toLocal8Bit().constData());
    ASSERT_NE(connection, nullptr);
    SLLayerShellOverlay overlay(*connection, "DP-9", picture(), QPoint(0, 0));
    EXPECT_FALSE(overlay.valid());
}
