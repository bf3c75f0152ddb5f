#include "HeadlessGnome.h"
#include "ProcessLines.h"
#include "platform/gnome/SLGnomeRemoteDesktop.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::vector<QRect> twoMonitors() {
    return {QRect(0, 0, 1440, 900), QRect(1440, 0, 1440, 900)};
}

// A fullscreen native Wayland window on the left monitor that reports its pointer and keys.
class GnomeRemoteDesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(gnome.error(), "");
        QProcessEnvironment native = gnome.clientEnvironment(runtime.path());
        native.insert("QT_QPA_PLATFORM", "wayland");
        window.setProcessEnvironment(native);
        window.start(CLICK_WINDOW_BINARY, {"--motion"});
        ASSERT_TRUE(waitForLine(window, "ready", lines))
            << lines.join('\n').toStdString() << window.readAllStandardError().toStdString();
        injector = SLGnomeRemoteDesktop::create(gnome.bus(), twoMonitors);
        ASSERT_NE(injector, nullptr);
    }
    void TearDown() override {
        injector.reset();
        window.kill();
        window.waitForFinished(3000);
    }
    // Waits for this exact line.
    bool sees(const QString& line) {
        if (lines.contains(line))
            return true;
        QStringList more;
        while (waitForLine(window, line, more, 5000)) {
            lines << more;
            if (more.back() == line)
                return true;
            more.clear();
        }
        lines << more;
        return false;
    }
    std::string seen() const { return lines.join('\n').toStdString(); }
    // The shell has no input device of its own: the session's virtual pointer gives the seat its
    // pointer, which the window binds before anything moves.
    void openSession() {
        injector->open();
        ASSERT_TRUE(injector->isOpen());
        QThread::msleep(500);
    }

    HeadlessGnome gnome;
    QTemporaryDir runtime;
    QProcess window;
    QStringList lines;
    std::unique_ptr<SLGnomeRemoteDesktop> injector;
};

} // namespace

TEST_F(GnomeRemoteDesktop, MovesClicksAndDragsAtAbsolutePositions) {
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

TEST_F(GnomeRemoteDesktop, AnEventWithoutAnOpenSessionOpensOne) {
    injector->warp(QPointF(500, 400));
    EXPECT_TRUE(injector->isOpen());
    QThread::msleep(500);
    injector->warp(QPointF(510, 420));
    EXPECT_TRUE(sees("move 510 420")) << seen();
}
