#include "GnomePortalDialog.h"
#include "HeadlessGnome.h"
#include "NativeTestWindow.h"
#include "platform/gnome/SLGnomeRemoteDesktop.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// The standard door, once: the desktop portal asks the user in a dialog for every session. The
// user answers on the dialog through Mutter's own remote desktop, whose keyboard is there before
// the dialog comes up (a keyboard made by a first key reaches no one at once).
TEST(SLPortalRemoteDesktop, OnceTheUserAllowsItThePointerMovesClicksAndTypesInANativeWindow) {
    HeadlessGnome gnome;
    ASSERT_EQ(gnome.error(), "");
    NativeTestWindow window(gnome.socket(), {"--entries"});
    ASSERT_TRUE(window.waitFor("ready")) << window.transcript();
    auto user = SLGnomeRemoteDesktop::create(gnome.bus(), [] {
        return std::vector<QRect>{QRect(0, 0, 1440, 900), QRect(1440, 0, 1440, 900)};
    });
    ASSERT_NE(user, nullptr);
    user->open();
    ASSERT_TRUE(waitUntilOpen(*user));
    // Its keyboard comes with the first key, which the window beneath may have.
    user->sendKey("Home", {});

    PortalClient app(gnome);
    const auto ask = [&] {
        app.tell("open");
        ASSERT_TRUE(app.says("opening")) << app.transcript();
        // The dialog's time to come up.
        QThread::msleep(1500);
    };
    // Refused first (Escape on the dialog): the session is gone, and the app says why.
    ask();
    user->sendKey("Escape", {});
    ASSERT_TRUE(app.says("closed", 20000)) << app.transcript();
    EXPECT_NE(app.transcript().find("was not allowed"), std::string::npos) << app.transcript();
    // The cursor's next moves do not bring the dialog back until the cursor is taken again.
    app.tell("warp 100 100");
    EXPECT_FALSE(app.says("opening", 1500)) << app.transcript();

    // Allowed.
    ask();
    ASSERT_TRUE(allowPortalDialog(gnome, *user)) << "no dialog on the screen";
    ASSERT_TRUE(app.says("open", 20000)) << app.transcript() << gnome.busLog().toStdString();
    // The user's session stays open, untouched from here on: it stands for the desktop's own mouse
    // and keyboard (the headless shell has none). Without it the seat loses its keyboard, and the
    // window misses the first key of the app's, which only gives the seat a keyboard again.

    window.forget();
    app.tell("warp 300 200");
    EXPECT_TRUE(window.waitFor("move 300 200")) << window.transcript();
    app.tell("click 500 400");
    EXPECT_TRUE(window.waitFor("release 500 400")) << window.transcript();
    EXPECT_TRUE(window.lines().contains("press 500 400")) << window.transcript();
    app.tell("key F5");
    EXPECT_TRUE(window.waitFor("key F5")) << window.transcript();
    // A key went through the session: released, the cursor leaves it to the keys.
    app.tell("close");
    EXPECT_FALSE(app.says("closed", 1000)) << app.transcript();
}
