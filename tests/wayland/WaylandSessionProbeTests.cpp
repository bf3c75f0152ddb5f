#include "HeadlessSway.h"
#include "platform/session/SLSession.h"
#include "platform/wayland/SLWaylandGlobals.h"

#include <gtest/gtest.h>

TEST(SLWaylandGlobals, SwayOffersLayerShellAndAVirtualPointer) {
    HeadlessSway sway;
    ASSERT_EQ(sway.error(), "");
    const std::optional<SLWaylandGlobals> globals =
        SLWaylandGlobals::probe(sway.socket().toLocal8Bit().constData());
    ASSERT_TRUE(globals.has_value());
    EXPECT_TRUE(globals->offers("wl_compositor"));
    EXPECT_TRUE(globals->offers("wl_shm"));
    EXPECT_TRUE(globals->layerShell());
    EXPECT_GE(globals->version("zwlr_layer_shell_v1"), 1u);
    EXPECT_TRUE(globals->offers("zwlr_virtual_pointer_manager_v1"));

    // A session that names no desktop is recognised by what the compositor offers.
    SLSession session = SLSession::from(sway.socket(), "", "");
    session.learnFrom(*globals);
    EXPECT_TRUE(session.wayland);
    EXPECT_EQ(session.desktop, SLSession::Desktop::Wlroots);
    EXPECT_EQ(
        session.describe(),
        QStringLiteral("Wayland session on sway or another wlroots desktop: layer shell yes, "
                       "virtual pointer yes, virtual keyboard yes, screen copy yes, KDE fake input no"));
}

TEST(SLWaylandGlobals, NoCompositorAnsweringIsNothing) {
    EXPECT_FALSE(SLWaylandGlobals::probe("/nonexistent/wayland-77").has_value());
}
