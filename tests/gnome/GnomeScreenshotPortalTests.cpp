#include "HeadlessGnome.h"
#include "NativeTestWindow.h"
#include "platform/gnome/SLPortalScreenGrabber.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::vector<QRect> twoMonitors() {
    return {QRect(0, 0, 1440, 900), QRect(1440, 0, 1440, 900)};
}

} // namespace

// The portal pictures what GNOME shows, native windows too (XWayland would show them black).
TEST(SLPortalScreenGrabber, APictureShowsTheNativeWindowsPixels) {
    HeadlessGnome gnome;
    ASSERT_EQ(gnome.error(), "");
    NativeTestWindow window(gnome.socket(), {"--entries"});
    ASSERT_TRUE(window.waitFor("ready")) << window.transcript();

    // The user's one answer to GNOME's question, given before: applications outside a sandbox
    // ("" to the portal) may take screenshots.
    QDBusMessage allow = QDBusMessage::createMethodCall(
        "org.freedesktop.impl.portal.PermissionStore", "/org/freedesktop/impl/portal/PermissionStore",
        "org.freedesktop.impl.portal.PermissionStore", "SetPermission");
    allow << QString("screenshot") << true << QString("screenshot") << QString() << QStringList{"yes"};
    const QDBusMessage allowed = gnome.bus().call(allow);
    ASSERT_EQ(allowed.type(), QDBusMessage::ReplyMessage) << allowed.errorMessage().toStdString();

    // As the desktop's user, as the app runs: the portal identifies its callers by their processes.
    const QString file = gnome.runtimeFolder() + "/grab.png";
    QStringList command =
        gnome.asUser({gnome.reachable(PORTAL_GRAB_BINARY), "100", "120", "200", "80", file});
    QProcess grab;
    grab.setProcessChannelMode(QProcess::MergedChannels);
    grab.start(command.takeFirst(), command);
    ASSERT_TRUE(grab.waitForFinished(30000));
    const QString said = QString::fromUtf8(grab.readAll());
    ASSERT_TRUE(said.contains("grabbed 200x80")) << said.toStdString() << gnome.busLog().toStdString();
    const QImage picture(file);
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(0, 160, 0));
    EXPECT_EQ(picture.pixelColor(190, 70), QColor(0, 160, 0));
}

// A bus on which nothing offers the portal: the grabber learns it without waiting, says the door
// is missing once (the reason goes to the log), and its pictures are null.
TEST(SLPortalScreenGrabber, WithoutAPortalThereIsNone) {
    QTemporaryDir folder;
    QFile config(folder.filePath("bus.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(
        QString("<busconfig><type>session</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                "<policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                "<allow own=\"*\"/></policy></busconfig>\n")
            .arg(folder.filePath("bus"))
            .toUtf8());
    config.close();
    QProcess daemon;
    daemon.start("dbus-daemon", {"--nofork", "--print-address=1", "--config-file=" + config.fileName()});
    ASSERT_TRUE(daemon.waitForReadyRead(10000));
    {
        QDBusConnection bus =
            QDBusConnection::connectToBus("unix:path=" + folder.filePath("bus"), "no-portal");
        ASSERT_TRUE(bus.isConnected());
        int missing = 0;
        auto grabber = SLPortalScreenGrabber::create(bus, twoMonitors, [&] { ++missing; });
        ASSERT_NE(grabber, nullptr);
        std::optional<QImage> picture;
        grabber->grab(QRect(0, 0, 10, 10), [&](QImage p) { picture = p; });
        EXPECT_FALSE(picture) << "answered before the bus said anything";
        QElapsedTimer clock;
        clock.start();
        while (!picture && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->isNull());
        EXPECT_EQ(grabber->presence(), SLPortalScreenGrabber::Presence::Missing);
        grabber->grab(QRect(0, 0, 10, 10), [&](QImage p) { picture = p; });
        EXPECT_EQ(missing, 1);
    }
    QDBusConnection::disconnectFromBus("no-portal");
    daemon.terminate();
    daemon.waitForFinished(3000);
}
