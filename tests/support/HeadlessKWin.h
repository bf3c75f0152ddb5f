#pragma once

// A headless KWin (KDE Plasma's compositor, 5.27) with two 1440x900 outputs side by side
// ("Virtual-0" at 0,0 and "Virtual-1" at 1440,0), XWayland, and a D-Bus session bus of its own,
// for tests of KDE paths. Like HeadlessSway, run as root (as CI does) it runs as the unprivileged
// user "stagelume-test", made when missing, with a runtime folder of its own.
//
// KWin gives its fake input and its screenshot service only to programs a desktop entry names
// (by the canonical path of the first word of Exec=): the harness copies the trusted client it
// is given into the runtime folder and writes an entry for the copy, in a data folder only this
// KWin reads. KWin reads a client's executable
// from /proc, which it can only do for its own user's processes: the trusted client runs as that
// user (runAsUser). OpenGL compositing (Mesa's software renderer) because KWin's screenshot
// service needs it; the installed binary carries a file capability that containers refuse to
// exec, so a copy (same name) runs.
#include "StopProcesses.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

class HeadlessKWin {
  public:
    static constexpr const char* kUser = "stagelume-test";
    static constexpr const char* kSocket = "wayland-kwin";

    // trustedClient: sl-test-kwin-client; alsoTrusted: more programs KWin trusts the same way
    // (run them from trustedCopy()).
    explicit HeadlessKWin(const QString& trustedClient, const QStringList& alsoTrusted = {})
        : builtClient_(trustedClient), alsoTrusted_(alsoTrusted) {
        const QString installed = QStandardPaths::findExecutable("kwin_wayland");
        if (installed.isEmpty()) {
            error_ = "kwin_wayland is not installed (tools/install-deps.sh test)";
            return;
        }
        runtime_.setAutoRemove(true);
        if (!makeUser() || !writeFiles(installed))
            return;
        startBus();
        if (!error_.empty())
            return;
        QStringList kwin = {runtime_.filePath("bin/kwin_wayland"),
                            "--virtual",
                            "--output-count",
                            "2",
                            "--width",
                            "1440",
                            "--height",
                            "900",
                            "--xwayland",
                            "--socket",
                            kSocket,
                            "--no-lockscreen",
                            "--no-global-shortcuts",
                            "--no-kactivities"};
        kwin_.setProcessChannelMode(QProcess::MergedChannels);
        startAsUser(kwin_, kwin, {{"KWIN_COMPOSE", "O2"}});
        if (!waitFor([&] { return QFileInfo::exists(socket()); }, 20000)) {
            error_ = "KWin did not open its socket: " + kwin_.readAll().toStdString();
            return;
        }
        client_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        startAsUser(client_, {trustedClient_}, {{"QT_QPA_PLATFORM", "offscreen"}});
        if (ask("wait-kwin") != "ready")
            error_ = "KWin's screenshot service did not start: " + kwin_.readAll().toStdString();
    }
    ~HeadlessKWin() {
        client_.closeWriteChannel();
        stopProcesses({&client_, &kwin_, &bus_});
    }
    HeadlessKWin(const HeadlessKWin&) = delete;
    HeadlessKWin& operator=(const HeadlessKWin&) = delete;

    // Empty when KWin runs.
    const std::string& error() const { return error_; }
    // The socket's full path, as $WAYLAND_DISPLAY may hold it.
    QString socket() const { return runtime_.filePath(kSocket); }
    // A folder the session's user may write (pictures the trusted client saves).
    QString runtime() const { return runtime_.path(); }
    // The trusted client's path, as its desktop entry names it (a copy of the one built).
    const QString& trustedClient() const { return trustedClient_; }
    // Where a program given as alsoTrusted runs from, as its desktop entry names it.
    QString trustedCopy(const QString& built) const {
        return QFileInfo(runtime_.filePath("bin/" + QFileInfo(built).fileName())).canonicalFilePath();
    }
    // What KWin printed so far, for a failing test's message.
    std::string log() { return kwin_.readAll().toStdString(); }

    // One command to the trusted client (sl-test-kwin-client), running as the session's user;
    // its answer line, or "" when none came in time.
    QString ask(const QString& command, int milliseconds = 20000) {
        client_.write(command.toUtf8() + '\n');
        QElapsedTimer clock;
        clock.start();
        while (!client_.canReadLine()) {
            if (clock.elapsed() > milliseconds || client_.state() == QProcess::NotRunning)
                return {};
            client_.waitForReadyRead(100);
        }
        return QString::fromUtf8(client_.readLine()).trimmed();
    }

    // An output as KWin shows it ("Virtual-0", "Virtual-1"), through its screenshot service;
    // null when KWin took none.
    QImage screenshot(const QString& output) {
        const int index = output == QLatin1String("Virtual-1") ? 1 : 0;
        return grab(QRect(1440 * index, 0, 1440, 900));
    }
    // An area of the layout, through KWin's screenshot service (our grabber in the client).
    QImage grab(const QRect& area) {
        const QString file = runtime_.filePath(QStringLiteral("shot-%1.png").arg(++shots_));
        const QString answer = ask(QStringLiteral("grab %1 %2 %3 %4 %5")
                                       .arg(area.x())
                                       .arg(area.y())
                                       .arg(area.width())
                                       .arg(area.height())
                                       .arg(file));
        if (!answer.startsWith("grabbed"))
            return {};
        QImage picture(file);
        QFile::remove(file);
        return picture;
    }

    // Starts the command as the session's user, in the session: its Wayland socket, its bus, its
    // runtime folder, a KDE desktop. extra variables are added.
    void startAsUser(QProcess& process, QStringList command,
                     const QList<QPair<QString, QString>>& extra = {}) const {
        QStringList prefix;
        if (::geteuid() == 0)
            prefix << "runuser"
                   << "-u" << kUser << "--";
        prefix << "env"
               << "-u"
               << "DISPLAY"
               << "-u"
               << "XDG_SESSION_TYPE";
        const QString root = runtime_.path();
        prefix << "XDG_RUNTIME_DIR=" + root << "HOME=" + root << "XDG_CONFIG_HOME=" + root + "/config"
               << "XDG_CACHE_HOME=" + root + "/cache"
               << "XDG_DATA_HOME=" + root + "/share"
               << "XDG_DATA_DIRS=" + root + "/share:/usr/local/share:/usr/share"
               << "DBUS_SESSION_BUS_ADDRESS=unix:path=" + root + "/bus"
               << "WAYLAND_DISPLAY=" + QString(kSocket) << "XDG_CURRENT_DESKTOP=KDE";
        for (const auto& [name, value] : extra)
            prefix << name + "=" + value;
        command = prefix + command;
        startInOwnGroup(process, command.takeFirst(), command);
    }

    // Waits until condition holds, running nothing else; false after milliseconds.
    template <typename Condition> static bool waitFor(Condition condition, int milliseconds) {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > milliseconds)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

  private:
    bool makeUser() {
        if (::geteuid() != 0)
            return true;
        if (::getpwnam(kUser) == nullptr &&
            QProcess::execute("useradd",
                              {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin", kUser}) != 0) {
            error_ = "cannot make the user stagelume-test";
            return false;
        }
        const passwd* user = ::getpwnam(kUser);
        if (user == nullptr ||
            ::chown(runtime_.path().toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0) {
            error_ = "cannot hand the runtime folder to stagelume-test";
            return false;
        }
        return true;
    }

    // The session's user owns path (when the test runs as root).
    static bool handToUser(const QString& path) {
        if (::geteuid() != 0)
            return true;
        const passwd* user = ::getpwnam(kUser);
        return user != nullptr && ::chown(path.toLocal8Bit().constData(), user->pw_uid, user->pw_gid) == 0;
    }

    bool writeFiles(const QString& installed) {
        QDir root(runtime_.path());
        // A plain copy drops the file capability.
        if (!root.mkpath("bin") || !root.mkpath("share/applications") ||
            !QFile::copy(installed, root.filePath("bin/kwin_wayland"))) {
            error_ = "cannot copy kwin_wayland into the runtime folder";
            return false;
        }
        // The app's own windows (its settings window stands in for the tray this session lacks)
        // open minimized: the pointer stays over the tests' native window.
        QFile rules(root.filePath("config/kwinrulesrc"));
        if (!root.mkpath("config") || !rules.open(QIODevice::WriteOnly) ||
            rules.write("[General]\ncount=1\nrules=1\n\n[1]\nDescription=Stagelume's windows minimized\n"
                        "wmclass=stagelume\nwmclassmatch=1\nminimize=true\nminimizerule=2\n") < 0 ||
            !handToUser(root.filePath("config")) || !handToUser(rules.fileName())) {
            error_ = "cannot write KWin's window rules";
            return false;
        }
        // The trusted programs run from copies too: the session's user may not reach the build
        // folder (a clone in root's home).
        for (const QString& built : QStringList{builtClient_} + alsoTrusted_) {
            const QString name = QFileInfo(built).fileName();
            QFile entry(root.filePath("share/applications/" + name + ".desktop"));
            if (!QFile::copy(built, root.filePath("bin/" + name)) || !entry.open(QIODevice::WriteOnly)) {
                error_ = "cannot copy " + name.toStdString() + " and write its desktop entry";
                return false;
            }
            // KWin compares the path with the program's /proc/PID/exe: no symbolic link on the way.
            const QString copy = QFileInfo(root.filePath("bin/" + name)).canonicalFilePath();
            entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nNoDisplay=true\n"
                                       "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n"
                                       "X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2\n")
                            .arg(name, copy)
                            .toUtf8());
            if (built == builtClient_)
                trustedClient_ = copy;
        }
        return true;
    }

    void startBus() {
        bus_.setProcessChannelMode(QProcess::MergedChannels);
        startAsUser(bus_, {"dbus-daemon", "--session", "--address=unix:path=" + runtime_.filePath("bus"),
                           "--nofork", "--nopidfile"});
        if (!waitFor([&] { return QFileInfo::exists(runtime_.filePath("bus")); }, 10000))
            error_ = "the session bus did not start: " + bus_.readAll().toStdString();
    }

    QString builtClient_;
    QStringList alsoTrusted_;
    QString trustedClient_;
    QTemporaryDir runtime_;
    QProcess bus_;
    QProcess kwin_;
    QProcess client_;
    int shots_ = 0;
    std::string error_;
};
