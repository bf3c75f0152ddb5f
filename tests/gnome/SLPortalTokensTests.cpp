#include "platform/gnome/SLPortalRemoteDesktop.h"
#include "platform/gnome/SLPortalScreenGrabber.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");

// A stand-in desktop portal: it answers every call at once (a request's path, or a version) and
// keeps the tokens the calls carry, the answers themselves never coming. It runs on a thread of its
// own, as the creators ask the portal whether it is there with blocking calls.
class TokenRecorder : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const std::lock_guard<std::mutex> lock(mutex);
        calls << message.member();
        for (const QVariant& argument : message.arguments()) {
            if (!argument.canConvert<QDBusArgument>())
                continue;
            const QVariantMap options = qdbus_cast<QVariantMap>(argument.value<QDBusArgument>());
            for (const char* key : {"handle_token", "session_handle_token"})
                if (options.contains(key))
                    tokens[key] << options.value(key).toString();
        }
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath("/request"))));
        return true;
    }
    std::mutex mutex;
    QStringList calls;
    std::map<QString, QStringList> tokens;
};

// A bus of the test's own.
class PrivateBus {
  public:
    PrivateBus() {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        daemon_.kill();
        daemon_.waitForFinished(3000);
    }
    const QString& address() const { return address_; }

  private:
    QProcess daemon_;
    QString address_;
};

} // namespace

// The cursor's and the keys' remote desktops and the magnifier's pictures share one connection
// to the portal: their requests and sessions must not share a path.
TEST(SLPortalTokens, InjectorsAndTheGrabberOnOneBusUseTokensOfTheirOwn) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "no dbus-daemon";
    QDBusConnection portalSide = QDBusConnection::connectToBus(bus.address(), "portal-side");
    QThread portalThread;
    portalThread.start();
    TokenRecorder portal;
    portal.moveToThread(&portalThread);
    ASSERT_TRUE(portalSide.registerService(kPortal));
    ASSERT_TRUE(portalSide.registerVirtualObject("/org/freedesktop/portal/desktop", &portal));
    QDBusConnection appSide = QDBusConnection::connectToBus(bus.address(), "app-side");

    const auto noMonitors = [] { return std::vector<QRect>{}; };
    auto cursor = SLPortalRemoteDesktop::create(appSide, noMonitors);
    auto keys = SLPortalRemoteDesktop::create(appSide, noMonitors);
    auto pictures = SLPortalScreenGrabber::create(appSide, noMonitors);
    ASSERT_TRUE(cursor && keys && pictures);
    cursor->open();
    keys->open();
    pictures->grab(QRect(0, 0, 10, 10), [](QImage) {});

    QElapsedTimer clock;
    clock.start();
    const auto recorded = [&](const char* key) {
        const std::lock_guard<std::mutex> lock(portal.mutex);
        return portal.tokens[key];
    };
    while (recorded("handle_token").size() < 3 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    portalSide.unregisterObject("/org/freedesktop/portal/desktop");
    portalThread.quit();
    portalThread.wait();
    const QStringList requests = recorded("handle_token");
    const QStringList sessions = recorded("session_handle_token");
    ASSERT_EQ(requests.size(), 3) << portal.calls.join(' ').toStdString();
    EXPECT_EQ(std::set<QString>(requests.begin(), requests.end()).size(), 3u)
        << requests.join(' ').toStdString();
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_NE(sessions[0].toStdString(), sessions[1].toStdString());
}
