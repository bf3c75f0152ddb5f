// Mutter's remote desktop against a stand-in on a bus of the test's own (no shell): a session's
// start is never waited for on the main thread.
#include "HeadlessGnome.h"
#include "platform/gnome/SLGnomeRemoteDesktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <mutex>
#include <optional>

namespace {

const QString kMutter = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kMutterPath = QStringLiteral("/org/gnome/Mutter/RemoteDesktop");

// Takes Mutter's calls and records them; holds its answer to the first CreateSession until the
// test gives it (a Mutter busy for seconds), and answers everything else at once. It has no
// screen cast, so every session moves the pointer relatively.
class StandInMutter : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const std::lock_guard<std::mutex> lock(mutex);
        calls << message.path() + " " + message.member();
        if (message.member() == "CreateSession") {
            const QDBusMessage reply = message.createReply(QVariant::fromValue(
                QDBusObjectPath(kMutterPath + "/Session/s" + QString::number(calls.size()))));
            if (!held && calls.filter(" CreateSession").size() == 1)
                held = reply;
            else
                connection.send(reply);
        } else if (message.member() == "Get") {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QStringLiteral("id")))));
        } else {
            connection.send(message.createReply());
        }
        return true;
    }
    std::mutex mutex;
    QStringList calls;
    std::optional<QDBusMessage> held;
};

class StandInMutterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon.waitForReadyRead(5000)) << "no dbus-daemon";
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        mutterSide = QDBusConnection::connectToBus(address, "mutter-side");
        ASSERT_TRUE(mutterSide.registerService(kMutter));
        ASSERT_TRUE(mutterSide.registerVirtualObject(kMutterPath, &mutter, QDBusConnection::SubPath));
        mutterThread.start();
        mutter.moveToThread(&mutterThread);
        appSide = QDBusConnection::connectToBus(address, "app-side");
    }
    void TearDown() override {
        mutterSide.unregisterObject(kMutterPath);
        mutterThread.quit();
        mutterThread.wait();
        QDBusConnection::disconnectFromBus("mutter-side");
        QDBusConnection::disconnectFromBus("app-side");
        daemon.kill();
        daemon.waitForFinished(3000);
    }
    qsizetype count(const QString& member) {
        const std::lock_guard<std::mutex> lock(mutter.mutex);
        return mutter.calls.filter(" " + member).size();
    }
    bool until(const std::function<bool()>& seen) {
        QElapsedTimer clock;
        clock.start();
        while (!seen() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return seen();
    }

    QProcess daemon;
    QThread mutterThread;
    StandInMutter mutter;
    QDBusConnection mutterSide{QString()};
    QDBusConnection appSide{QString()};
};

} // namespace

// Mutter takes seconds to answer: taking the cursor returns at once, the moves wait for the
// session, in order, and go once it is there.
TEST_F(StandInMutterTest, ABusyMutterIsNotWaitedForAndTheMovesGoOnceTheSessionIsThere) {
    auto cursor = SLGnomeRemoteDesktop::create(appSide, [] { return std::vector{QRect(0, 0, 1440, 900)}; });
    ASSERT_NE(cursor, nullptr);
    cursor->open();
    cursor->warp({700, 400});
    ASSERT_TRUE(until([&] { return count("CreateSession") == 1; }));
    EXPECT_TRUE(cursor->isOpening());
    EXPECT_FALSE(cursor->isOpen());
    EXPECT_EQ(count("NotifyPointerMotionRelative"), 0);

    {
        const std::lock_guard<std::mutex> lock(mutter.mutex);
        ASSERT_TRUE(mutter.held);
        mutterSide.send(*mutter.held);
    }
    ASSERT_TRUE(waitUntilOpen(*cursor));
    EXPECT_EQ(cursor->motion(), SLGnomeRemoteDesktop::Motion::Relative);
    EXPECT_TRUE(until([&] { return count("NotifyPointerMotionRelative") > 0; }));
}

// Released while its session was still starting: the session that comes is stopped, not left
// open (GNOME shows an open one in its panel).
TEST_F(StandInMutterTest, ASessionThatComesAfterTheCursorWasReleasedIsStopped) {
    auto cursor = SLGnomeRemoteDesktop::create(appSide, {});
    ASSERT_NE(cursor, nullptr);
    cursor->open();
    ASSERT_TRUE(until([&] { return count("CreateSession") == 1; }));
    cursor->close();
    {
        const std::lock_guard<std::mutex> lock(mutter.mutex);
        mutterSide.send(*mutter.held);
    }
    EXPECT_TRUE(until([&] { return count("Stop") == 1; }));
    EXPECT_FALSE(cursor->isOpen());
    EXPECT_FALSE(cursor->isOpening());
}
