#include "HeadlessGnome.h"
#include "NativeTestWindow.h"
#include "ProcessLines.h"
#include "platform/gnome/SLGnomeRemoteDesktop.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// The centre of the dialog's "Share" button, pale blue while it is disabled: the middle of the
// pixels of that colour whose neighbours 3 pixels away are too (the focused row's outline in a
// like colour is thinner).
std::optional<QPoint> shareButton(const QImage& shot) {
    const auto pale = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height())
            return false;
        const QColor c = shot.pixelColor(x, y);
        return std::abs(c.red() - 0x90) < 16 && std::abs(c.green() - 0xb7) < 16 &&
               std::abs(c.blue() - 0xe7) < 16;
    };
    QPoint sum;
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (pale(x, y) && pale(x - 3, y) && pale(x + 3, y) && pale(x, y - 3) && pale(x, y + 3)) {
                sum += QPoint(x, y);
                ++count;
            }
    if (count < 100)
        return std::nullopt;
    return sum / count;
}

// The app's side of the portal, run as the desktop's user (the portal tells applications apart by
// their processes): one command a line on its input, what became of the session on its output.
class PortalClient {
  public:
    explicit PortalClient(const HeadlessGnome& gnome) {
        QStringList command = gnome.asUser({gnome.reachable(PORTAL_POINTER_BINARY)});
        process_.start(command.takeFirst(), command);
    }
    ~PortalClient() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(3000);
    }
    // Written out at once: nothing else runs this process's event loop.
    void tell(const QByteArray& command) {
        process_.write(command + "\n");
        process_.waitForBytesWritten(3000);
    }
    bool says(const QString& line, int milliseconds = 10000) {
        return waitForLine(process_, line, said_, milliseconds);
    }
    std::string transcript() {
        return said_.join('\n').toStdString() + "\n" + process_.readAllStandardError().toStdString();
    }

  private:
    QProcess process_;
    QStringList said_;
};

} // namespace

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

    // Allowed: "Allow remote interaction" switched on (the focused row), then "Share" clicked.
    ask();
    const std::optional<QPoint> share = shareButton(gnome.screenshot());
    ASSERT_TRUE(share.has_value()) << "no dialog on the screen";
    user->sendKey("Return", {});
    QThread::msleep(300);
    // The pointer over the button first, and the button held a moment, as a hand would.
    user->warp(QPointF(*share));
    QThread::msleep(300);
    user->post({SLMouseEvent::LeftMouseDown, QPointF(*share)});
    QThread::msleep(100);
    user->post({SLMouseEvent::LeftMouseUp, QPointF(*share)});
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
    app.tell("close");
    EXPECT_TRUE(app.says("closed")) << app.transcript();
}
