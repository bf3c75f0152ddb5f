#pragma once

// A headless GNOME Shell (Mutter) with two 1440x900 virtual monitors side by side, for tests of the
// GNOME paths. It gets a session bus and, as its system bus, a second private bus of the same
// kind; both buses activate only the desktop portal's services. Run as root (as CI does), it all
// runs as the unprivileged user "stagelume-test", made when missing, with a runtime folder of its
// own. The shell starts in the overview: Escape, pressed once through Mutter's remote desktop,
// leaves it. Its XWayland serves X applications (xDisplay(), xAuthority()).
#include "StopProcesses.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

class HeadlessGnome {
  public:
    static constexpr const char* kUser = "stagelume-test";
    // The stage: both monitors, in layout pixels.
    static constexpr int kWidth = 2880;
    static constexpr int kHeight = 900;

    HeadlessGnome() {
        if (QStandardPaths::findExecutable("gnome-shell").isEmpty()) {
            error_ = "gnome-shell is not installed (tools/install-deps.sh test)";
            return;
        }
        runtime_.setAutoRemove(true);
        if (!prepareFolders())
            return;
        if (!startBus(sessionBus_, "bus") || !startBus(systemBus_, "system_bus"))
            return;
        startShell();
        if (error_.empty())
            leaveOverview();
    }
    ~HeadlessGnome() {
        if (bus_.isConnected())
            QDBusConnection::disconnectFromBus(bus_.name());
        stopProcesses({&shell_, &pipeWire_, &systemBus_, &sessionBus_});
        // Services the buses started (the portal's) end with their bus.
    }
    HeadlessGnome(const HeadlessGnome&) = delete;
    HeadlessGnome& operator=(const HeadlessGnome&) = delete;

    // Empty when the shell runs.
    const std::string& error() const { return error_; }
    // What the shell printed so far.
    QString log() const { return readLog("shell.log"); }

    // What the session bus and the services it started (the portal's) printed so far.
    QString busLog() const { return readLog("bus.log"); }

    QString runtimeFolder() const { return runtime_.path(); }
    QString socket() const { return runtime_.filePath("wayland-0"); }
    QString sessionBusAddress() const { return "unix:path=" + runtime_.filePath("bus"); }
    QString xDisplay() const { return xDisplay_; }
    QString xAuthority() const {
        const QStringList found =
            QDir(runtime_.path()).entryList({".mutter-Xwaylandauth.*"}, QDir::Files | QDir::Hidden);
        return found.isEmpty() ? QString() : runtime_.filePath(found.first());
    }
    // The session bus, seen from the test.
    QDBusConnection bus() const { return bus_; }

    // An environment for a client of this desktop: its Wayland socket, XWayland, the session bus.
    QProcessEnvironment clientEnvironment(const QString& clientRuntime) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("WAYLAND_DISPLAY", socket());
        environment.insert("XDG_RUNTIME_DIR", clientRuntime);
        environment.insert("XDG_SESSION_TYPE", "wayland");
        environment.insert("XDG_CURRENT_DESKTOP", "GNOME");
        environment.insert("DISPLAY", xDisplay());
        environment.insert("XAUTHORITY", xAuthority());
        environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionBusAddress());
        return environment;
    }

    // The stage as the shell draws it (both monitors), through org.gnome.Shell.Screenshot, which
    // lets in the owner of org.gnome.Screenshot; null when the shell refused.
    QImage screenshot() {
        const QString file = runtime_.filePath(QUuid::createUuid().toString(QUuid::Id128) + ".png");
        QDBusMessage call =
            QDBusMessage::createMethodCall("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                           "org.gnome.Shell.Screenshot", "Screenshot");
        call << false << false << file;
        const QDBusMessage reply = bus_.call(call, QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().value(0).toBool() != true)
            return {};
        QImage shot(file);
        QFile::remove(file);
        return shot;
    }

    // One key through a remote desktop session of Mutter's (an X keysym), pressed and released.
    bool pressKeysym(unsigned keysym) {
        QDBusReply<QDBusObjectPath> session = bus_.call(QDBusMessage::createMethodCall(
            "org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
            "org.gnome.Mutter.RemoteDesktop", "CreateSession"));
        if (!session.isValid())
            return false;
        const auto call = [&](const QString& method, const QVariantList& arguments) {
            QDBusMessage message =
                QDBusMessage::createMethodCall("org.gnome.Mutter.RemoteDesktop", session.value().path(),
                                               "org.gnome.Mutter.RemoteDesktop.Session", method);
            message.setArguments(arguments);
            return bus_.call(message).type() == QDBusMessage::ReplyMessage;
        };
        const bool sent = call("Start", {}) && call("NotifyKeyboardKeysym", {keysym, true}) &&
                          call("NotifyKeyboardKeysym", {keysym, false});
        call("Stop", {});
        return sent;
    }

    // Starts PipeWire in the shell's session (screen casts need it); false when it did not come up.
    bool startPipeWire() {
        QStringList command = asUser({"pipewire"});
        pipeWire_.setProcessChannelMode(QProcess::MergedChannels);
        pipeWire_.setStandardOutputFile(runtime_.filePath("pipewire.log"));
        startInOwnGroup(pipeWire_, command.takeFirst(), command);
        for (int i = 0; i < 100 && !QFile::exists(runtime_.filePath("pipewire-0")); ++i)
            QThread::msleep(50);
        return QFile::exists(runtime_.filePath("pipewire-0"));
    }

    // A copy of one of our programs in the runtime folder, which the shell's user can run
    // wherever the build folder is (CI's lies in root's home, closed to other users); its path.
    QString reachable(const QString& program) const {
        const QString copy = runtime_.filePath(QFileInfo(program).fileName());
        QFile::remove(copy);
        if (!QFile::copy(program, copy))
            return program;
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
        return copy;
    }

    // The command line that runs program as the shell's user, in the shell's environment.
    QStringList asUser(const QStringList& program, const QStringList& environment = {}) const {
        QStringList command;
        if (::geteuid() == 0)
            command << "runuser"
                    << "-u" << kUser << "--";
        command << "env"
                << "-u"
                << "DISPLAY"
                << "-u"
                << "WAYLAND_DISPLAY"
                << "XDG_RUNTIME_DIR=" + runtime_.path() << "HOME=" + runtime_.filePath("home")
                << "XDG_DATA_HOME=" + runtime_.filePath("home/.local/share")
                << "XDG_CONFIG_HOME=" + runtime_.filePath("home/.config")
                << "XDG_CACHE_HOME=" + runtime_.filePath("home/.cache") << "GSETTINGS_BACKEND=keyfile"
                << "XDG_CURRENT_DESKTOP=GNOME"
                << "XDG_SESSION_TYPE=wayland"
                << "DBUS_SESSION_BUS_ADDRESS=" + sessionBusAddress()
                << "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + runtime_.filePath("system_bus") << "GTK_A11Y=none"
                << "NO_AT_BRIDGE=1" << environment;
        return command << program;
    }

  private:
    bool prepareFolders() {
        QDir root(runtime_.path());
        const bool made = root.mkpath("home/.config/glib-2.0/settings") && root.mkpath("services");
        // The shell's settings: no animations, no hot corner (a pointer pushed into the top-left
        // corner would open the overview).
        QFile settings(root.filePath("home/.config/glib-2.0/settings/keyfile"));
        if (!made || !settings.open(QIODevice::WriteOnly)) {
            error_ = "cannot write the shell's settings";
            return false;
        }
        settings.write("[org/gnome/desktop/interface]\nenable-animations=false\nenable-hot-corners=false\n");
        settings.close();
        // The buses start the desktop portal (and its GNOME backend and permission store) when
        // asked for, nothing else.
        for (const char* service :
             {"org.freedesktop.portal.Desktop", "org.freedesktop.impl.portal.desktop.gnome",
              "org.freedesktop.impl.portal.PermissionStore"}) {
            const QString name = QString(service) + ".service";
            QFile::copy("/usr/share/dbus-1/services/" + name, root.filePath("services/" + name));
        }
        for (const char* bus : {"bus", "system_bus"}) {
            QFile config(root.filePath(QString(bus) + ".conf"));
            if (!config.open(QIODevice::WriteOnly)) {
                error_ = "cannot write the bus configuration";
                return false;
            }
            config.write(
                QString("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                        "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                        "<busconfig><type>session</type><listen>unix:path=%1</listen>"
                        "<auth>EXTERNAL</auth><servicedir>%2</servicedir>"
                        "<policy context=\"default\"><allow user=\"*\"/><allow "
                        "send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                        "<allow own=\"*\"/></policy></busconfig>\n")
                    .arg(root.filePath(bus), root.filePath("services"))
                    .toUtf8());
        }
        if (::geteuid() != 0)
            return true;
        if (::getpwnam(kUser) == nullptr &&
            QProcess::execute("useradd",
                              {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin", kUser}) != 0) {
            error_ = "cannot make the user stagelume-test";
            return false;
        }
        if (QProcess::execute("chown", {"-R", kUser + QString(":"), runtime_.path()}) != 0) {
            error_ = "cannot hand the runtime folder to stagelume-test";
            return false;
        }
        return true;
    }

    QString readLog(const QString& name) const {
        QFile file(runtime_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    bool startBus(QProcess& process, const QString& name) {
        // What the bus starts (the portal's GNOME backend, a GTK program) finds the shell's display:
        // the first in a runtime folder of its own.
        QStringList command = asUser({"dbus-daemon", "--nofork", "--print-address=1",
                                      "--config-file=" + runtime_.filePath(name + ".conf")},
                                     {"WAYLAND_DISPLAY=wayland-0"});
        // Its address line comes through a pipe; the rest goes to a file, so that nothing it or its
        // services print can fill a pipe no one reads and stop them.
        process.setStandardErrorFile(runtime_.filePath(name + ".log"));
        startInOwnGroup(process, command.takeFirst(), command);
        if (!process.waitForReadyRead(10000)) {
            error_ = "dbus-daemon did not start: " + readLog(name + ".log").toStdString();
            return false;
        }
        return true;
    }

    void startShell() {
        QStringList command = asUser({"gnome-shell", "--headless", "--wayland", "--virtual-monitor",
                                      "1440x900", "--virtual-monitor", "1440x900"});
        // To a file: a shell blocked on a full pipe would stop drawing and taking input.
        shell_.setProcessChannelMode(QProcess::MergedChannels);
        shell_.setStandardOutputFile(runtime_.filePath("shell.log"));
        startInOwnGroup(shell_, command.takeFirst(), command);
        bus_ = QDBusConnection::connectToBus(sessionBusAddress(), "headless-gnome-" + runtime_.path());
        if (!bus_.isConnected()) {
            error_ = "cannot reach the session bus: " + bus_.lastError().message().toStdString();
            return;
        }
        // Up once the shell took its name and XWayland has its display.
        static const QRegularExpression display("Using public X11 display (:[0-9]+)");
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && shell_.state() != QProcess::NotRunning) {
            QThread::msleep(100);
            const QRegularExpressionMatch match = display.match(log());
            if (match.hasMatch())
                xDisplay_ = match.captured(1);
            if (!xDisplay_.isEmpty() && bus_.interface()->isServiceRegistered("org.gnome.Shell") &&
                log().contains("GNOME Shell started"))
                break;
        }
        if (xDisplay_.isEmpty() || !bus_.interface()->isServiceRegistered("org.gnome.Shell")) {
            error_ = "gnome-shell did not start: " + log().toStdString();
            return;
        }
        if (!bus_.registerService("org.gnome.Screenshot"))
            error_ = "cannot own org.gnome.Screenshot";
    }

    void leaveOverview() {
        constexpr unsigned kEscape = 0xff1b;
        if (!pressKeysym(kEscape))
            error_ = "cannot press Escape through the remote desktop: " + log().toStdString();
        QThread::msleep(300);
    }

    QTemporaryDir runtime_;
    QProcess sessionBus_;
    QProcess systemBus_;
    QProcess shell_;
    QProcess pipeWire_;
    QDBusConnection bus_{QString()};
    QString xDisplay_;
    std::string error_;
};

// Mutter's remote desktop starts a session off the main thread and takes the answer through the
// event loop: runs the loop until the session is open (ten seconds at most).
template <typename RemoteDesktop> bool waitUntilOpen(RemoteDesktop& desktop) {
    QElapsedTimer clock;
    clock.start();
    while (!desktop.isOpen() && clock.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return desktop.isOpen();
}
