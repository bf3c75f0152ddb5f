#include "HeadlessGnome.h"
#include "NativeTestWindow.h"
#include "VirtualScheduler.h"
#include "platform/gnome/SLGnomeRemoteDesktop.h"

#include <gtest/gtest.h>

namespace {

std::vector<QRect> twoMonitors() {
    return {QRect(0, 0, 1440, 900), QRect(1440, 0, 1440, 900)};
}

// A fullscreen native Wayland window on the left monitor that reports its pointer and keys. With
// PipeWire in the session the pointer moves absolutely (a linked screen cast), without it
// relatively from a known corner.
class GnomeRemoteDesktop : public ::testing::TestWithParam<SLGnomeRemoteDesktop::Motion> {
  protected:
    void SetUp() override {
        ASSERT_EQ(gnome.error(), "");
        if (GetParam() == SLGnomeRemoteDesktop::Motion::Absolute) {
            ASSERT_TRUE(gnome.startPipeWire()) << "pipewire did not start";
        }
        window = std::make_unique<NativeTestWindow>(gnome.socket(), QStringList{"--entries"});
        ASSERT_TRUE(window->waitFor("ready")) << window->transcript();
        injector = SLGnomeRemoteDesktop::create(gnome.bus(), twoMonitors);
        ASSERT_NE(injector, nullptr);
    }
    void TearDown() override {
        injector.reset();
        window.reset();
    }
    // Waits for this exact line.
    bool sees(const QString& line) {
        while (!window->lines().contains(line))
            if (!window->waitFor(line, 5000))
                return false;
        return true;
    }
    std::string seen() { return window->transcript(); }
    // The shell has no input device of its own: the session's virtual pointer gives the seat its
    // pointer, which the window binds before anything moves.
    void openSession() {
        injector->open();
        ASSERT_TRUE(waitUntilOpen(*injector));
        ASSERT_EQ(injector->motion(), GetParam());
        QThread::msleep(500);
    }

    HeadlessGnome gnome;
    std::unique_ptr<NativeTestWindow> window;
    std::unique_ptr<SLGnomeRemoteDesktop> injector;
};

} // namespace

TEST_P(GnomeRemoteDesktop, MovesClicksAndDragsAtAbsolutePositions) {
    openSession();
    injector->warp(QPointF(200, 150));
    EXPECT_TRUE(sees("move 200 150")) << seen();
    injector->warp(QPointF(700.4, 450));
    EXPECT_TRUE(sees("move 700 450")) << seen();
    injector->post({SLMouseEvent::LeftMouseDown, QPointF(300, 250)});
    injector->post({SLMouseEvent::LeftMouseUp, QPointF(300, 250)});
    EXPECT_TRUE(sees("press 300 250")) << seen();
    EXPECT_TRUE(sees("release 300 250")) << seen();
    // A drag: the button stays down while the pointer moves.
    injector->post({SLMouseEvent::LeftMouseDown, QPointF(100, 100)});
    injector->post({SLMouseEvent::LeftMouseDragged, QPointF(160, 130)});
    injector->post({SLMouseEvent::LeftMouseDragged, QPointF(1000, 800)});
    injector->post({SLMouseEvent::LeftMouseUp, QPointF(1000, 800)});
    EXPECT_TRUE(sees("press 100 100")) << seen();
    EXPECT_TRUE(sees("drag 160 130")) << seen();
    EXPECT_TRUE(sees("drag 1000 800")) << seen();
    EXPECT_TRUE(sees("release 1000 800")) << seen();
    injector->close();
    EXPECT_FALSE(injector->isOpen());
}

TEST_P(GnomeRemoteDesktop, TypesKeysWithTheirModifiersToTheFocusedWindow) {
    openSession();
    // A click gives the window the keyboard focus; the pointer arrives before it (a press in the
    // same frame as the pointer's entry is lost on Qt's side).
    injector->warp(QPointF(300, 300));
    ASSERT_TRUE(sees("move 300 300")) << seen();
    injector->post({SLMouseEvent::LeftMouseDown, QPointF(300, 300)});
    injector->post({SLMouseEvent::LeftMouseUp, QPointF(300, 300)});
    ASSERT_TRUE(sees("release 300 300")) << seen();
    // The headless shell has no keyboard: Mutter makes the session's keyboard at its first key,
    // which reaches no one while the window binds the new keyboard.
    injector->sendKey("a", {});
    QThread::msleep(300);
    EXPECT_TRUE(injector->sendKey("b", {"ctrl"}));
    EXPECT_TRUE(injector->sendKey("P", {}));
    EXPECT_TRUE(injector->sendKey("F5", {}));
    EXPECT_TRUE(injector->sendKey("Page_Down", {"alt", "shift"}));
    EXPECT_TRUE(sees("key Ctrl+B")) << seen();
    EXPECT_TRUE(sees("key Shift+P")) << seen();
    EXPECT_TRUE(sees("key F5")) << seen();
    EXPECT_TRUE(sees("key Alt+Shift+PgDown")) << seen();
    EXPECT_FALSE(injector->sendKey("Hyper_Q", {})) << "no such key";
    EXPECT_TRUE(injector->isOpen()) << "the cursor's session stays for keys";
}

INSTANTIATE_TEST_SUITE_P(Motion, GnomeRemoteDesktop,
                         ::testing::Values(SLGnomeRemoteDesktop::Motion::Relative,
                                           SLGnomeRemoteDesktop::Motion::Absolute),
                         [](const auto& info) {
                             return info.param == SLGnomeRemoteDesktop::Motion::Absolute ? "Absolute"
                                                                                         : "Relative";
                         });

// Sessions opened by an event rather than open(): the cursor's stays; one for keys closes again
// after the last key (GNOME shows it in the panel while it lives).
using GnomeRemoteDesktopSessions = GnomeRemoteDesktop;

TEST_P(GnomeRemoteDesktopSessions, AKeyOpensASessionThatClosesAfterTheLastKey) {
    VirtualScheduler clock;
    SLScopedMainScheduler scoped(clock);
    EXPECT_TRUE(injector->sendKey("a", {}));
    EXPECT_TRUE(waitUntilOpen(*injector));
    clock.advance(SLGnomeRemoteDesktop::kKeySessionLinger / 2);
    EXPECT_TRUE(injector->sendKey("a", {}));
    clock.advance(SLGnomeRemoteDesktop::kKeySessionLinger / 2);
    EXPECT_TRUE(injector->isOpen()) << "each key keeps it";
    clock.advance(SLGnomeRemoteDesktop::kKeySessionLinger);
    EXPECT_FALSE(injector->isOpen());
    injector->open();
    EXPECT_TRUE(injector->sendKey("a", {}));
    clock.advance(SLGnomeRemoteDesktop::kKeySessionLinger * 2);
    EXPECT_TRUE(waitUntilOpen(*injector)) << "the cursor's session lives until close()";
}

TEST_P(GnomeRemoteDesktopSessions, AnEventWithoutAnOpenSessionOpensOne) {
    injector->warp(QPointF(500, 400));
    EXPECT_TRUE(waitUntilOpen(*injector));
    QThread::msleep(500);
    injector->warp(QPointF(510, 420));
    EXPECT_TRUE(sees("move 510 420")) << seen();
}

INSTANTIATE_TEST_SUITE_P(Relative, GnomeRemoteDesktopSessions,
                         ::testing::Values(SLGnomeRemoteDesktop::Motion::Relative));
