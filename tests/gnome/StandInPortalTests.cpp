// The app's side of the desktop portal against a stand-in portal on a bus of the test's own (no
// shell): what the calls carry, and what becomes of sessions.
#include "platform/gnome/SLPortalRemoteDesktop.h"
#include "platform/gnome/SLPortalScreenGrabber.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// A stand-in desktop portal: it answers every call at once (a request's path, or a version) and
// keeps the calls and the tokens they carry. With answerSessions a remote desktop session is
// granted through its requests' Responses, as by a user who allows it (the screenshot's request
// is never answered). A silent one takes every call and answers none, as a portal that hangs. It
// runs on a thread of its own, as a real portal is another process.
class StandInPortal : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const std::lock_guard<std::mutex> lock(mutex);
        calls << message.path() + " " + message.member();
        if (silent)
            return true;
        QVariantMap options;
        for (const QVariant& argument : message.arguments())
            if (argument.canConvert<QDBusArgument>())
                options = qdbus_cast<QVariantMap>(argument.value<QDBusArgument>());
        for (const char* key : {"handle_token", "session_handle_token"})
            if (options.contains(key))
                tokens[key] << options.value(key).toString();
        if (!options.contains("handle_token")) {
            // A version, or a call that makes no request.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(1u))));
            return true;
        }
        const QString caller = message.service().mid(1).replace('.', '_');
        const QString request =
            kPortalPath + "/request/" + caller + "/" + options.value("handle_token").toString();
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QVariantMap results;
        if (message.member() == "CreateSession")
            results = {{"session_handle", kPortalPath + "/session/" + caller + "/" +
                                              options.value("session_handle_token").toString()}};
        else if (message.member() == "Start")
            results = {{"devices", 3u}};
        else if (message.member() != "SelectDevices")
            return true;
        if (answerSessions) {
            QDBusMessage response = QDBusMessage::createTargetedSignal(
                message.service(), request, "org.freedesktop.portal.Request", "Response");
            response << 0u << results;
            connection.send(response);
        }
        return true;
    }
    std::mutex mutex;
    bool answerSessions = false;
    bool silent = false;
    QStringList calls;
    std::map<QString, QStringList> tokens;
};

// A bus of the test's own, the stand-in portal on it, and the app's connection.
class StandIn : public ::testing::Test {
  protected:
    void SetUp() override {
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon.waitForReadyRead(5000)) << "no dbus-daemon";
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        portalSide = QDBusConnection::connectToBus(address, "portal-side");
        ASSERT_TRUE(portalSide.registerService(kPortal));
        ASSERT_TRUE(portalSide.registerVirtualObject(kPortalPath, &portal, QDBusConnection::SubPath));
        // Moved once registered, with what the registration made.
        portalThread.start();
        portal.moveToThread(&portalThread);
        appSide = QDBusConnection::connectToBus(address, "app-side");
    }
    void TearDown() override {
        portalSide.unregisterObject(kPortalPath);
        portalThread.quit();
        portalThread.wait();
        QDBusConnection::disconnectFromBus("portal-side");
        QDBusConnection::disconnectFromBus("app-side");
        daemon.kill();
        daemon.waitForFinished(3000);
    }
    // Runs the app's events until seen holds, five seconds at most.
    bool until(const std::function<bool()>& seen) {
        QElapsedTimer clock;
        clock.start();
        while (!recorded(seen) && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return recorded(seen);
    }
    bool recorded(const std::function<bool()>& seen) {
        const std::lock_guard<std::mutex> lock(portal.mutex);
        return seen();
    }

    static std::vector<QRect> noMonitors() { return {}; }
    // How many calls the portal saw whose path and method end so.
    long long count(const QString& ending) {
        const std::lock_guard<std::mutex> lock(portal.mutex);
        return std::count_if(portal.calls.begin(), portal.calls.end(),
                             [&](const QString& call) { return call.endsWith(ending); });
    }

    QProcess daemon;
    QThread portalThread;
    StandInPortal portal;
    QDBusConnection portalSide{QString()};
    QDBusConnection appSide{QString()};
};

} // namespace

// Remote desktops and the magnifier's pictures share one connection to the portal: their
// requests and sessions must not share a path.
TEST_F(StandIn, InjectorsAndTheGrabberOnOneBusUseTokensOfTheirOwn) {
    auto cursor = SLPortalRemoteDesktop::create(appSide, noMonitors);
    auto keys = SLPortalRemoteDesktop::create(appSide, noMonitors);
    auto pictures = SLPortalScreenGrabber::create(appSide, noMonitors);
    ASSERT_TRUE(cursor && keys && pictures);
    cursor->open();
    keys->open();
    pictures->grab(QRect(0, 0, 10, 10), [](QImage) {});

    ASSERT_TRUE(until([&] { return portal.tokens["handle_token"].size() == 3; }))
        << portal.calls.join('\n').toStdString();
    const QStringList requests = portal.tokens["handle_token"];
    const QStringList sessions = portal.tokens["session_handle_token"];
    EXPECT_EQ(std::set<QString>(requests.begin(), requests.end()).size(), 3u)
        << requests.join(' ').toStdString();
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_NE(sessions[0].toStdString(), sessions[1].toStdString());
}

// The cursor released while its session was still being created: the session that comes is
// closed, not left open in the portal.
TEST_F(StandIn, ASessionThatComesAfterTheCursorWasReleasedIsClosed) {
    portal.answerSessions = true;
    auto cursor = SLPortalRemoteDesktop::create(appSide, noMonitors);
    ASSERT_NE(cursor, nullptr);
    ASSERT_TRUE(until([&] { return cursor->presence() == SLPortalRemoteDesktop::Presence::Offered; }));
    cursor->open();
    cursor->close();
    EXPECT_TRUE(until([&] {
        return std::any_of(portal.calls.begin(), portal.calls.end(), [](const QString& call) {
            return call.contains("/session/") && call.endsWith(" Close");
        });
    })) << portal.calls.join('\n').toStdString();
    EXPECT_EQ(cursor->state(), SLPortalRemoteDesktop::State::Closed);
}

// The cursor and the keys share one session, so the user answers one dialog for both. Released,
// the cursor leaves open the session a key went through; it closes when both are gone.
TEST_F(StandIn, TheCursorAndTheKeysShareOneSessionWhichTheKeysKeep) {
    portal.answerSessions = true;
    {
        SLPortalCursor cursor(
            SLPortalRemoteDesktop::shared(appSide, [] { return std::vector{QRect(0, 0, 1440, 900)}; }));
        SLPortalKeys keys(SLPortalRemoteDesktop::shared(appSide, {}));
        cursor.open();
        cursor.warp({700, 400});
        EXPECT_TRUE(keys.sendKey("F5", {}));
        ASSERT_TRUE(until([&] {
            return portal.calls.filter(" NotifyKeyboardKeycode").size() == 2 &&
                   !portal.calls.filter(" NotifyPointerMotion").isEmpty();
        })) << portal.calls.join('\n').toStdString();

        cursor.close();
        EXPECT_TRUE(keys.sendKey("b", {}));
        ASSERT_TRUE(until([&] { return portal.calls.filter(" NotifyKeyboardKeycode").size() == 4; }))
            << portal.calls.join('\n').toStdString();
        EXPECT_EQ(count(" CreateSession"), 1);
        EXPECT_EQ(count(" Start"), 1);
        EXPECT_EQ(count(" Close"), 0) << "the cursor's release closed the keys' session";
    }
    // The session's end goes without anybody waiting for the portal's answer.
    EXPECT_TRUE(until([&] { return portal.calls.filter(" Close").size() == 1; }))
        << portal.calls.join('\n').toStdString();
}

// A portal that takes calls and never answers (hung, or started on demand and stuck): the
// creators return at once, the cursor's and the keys' events and the pictures wait for the answer,
// and nothing else is sent meanwhile.
TEST_F(StandIn, APortalThatNeverAnswersIsNotWaitedFor) {
    portal.silent = true;
    auto cursor = SLPortalRemoteDesktop::create(appSide, noMonitors);
    auto pictures = SLPortalScreenGrabber::create(appSide, noMonitors);
    ASSERT_TRUE(cursor && pictures);
    cursor->open();
    cursor->warp({10, 10});
    bool pictured = false;
    pictures->grab(QRect(0, 0, 10, 10), [&](QImage) { pictured = true; });

    ASSERT_TRUE(until([&] { return portal.calls.filter(" Get").size() == 2; }))
        << portal.calls.join('\n').toStdString();
    EXPECT_EQ(cursor->presence(), SLPortalRemoteDesktop::Presence::Asking);
    EXPECT_EQ(cursor->state(), SLPortalRemoteDesktop::State::Opening);
    EXPECT_EQ(pictures->presence(), SLPortalScreenGrabber::Presence::Asking);
    EXPECT_FALSE(pictured);
    EXPECT_EQ(count(" CreateSession"), 0);
    cursor.reset();
    pictures.reset();
    // Their questions' answers, should they come now, find nobody.
    QCoreApplication::processEvents();
}
