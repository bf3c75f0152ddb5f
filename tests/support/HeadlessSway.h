#pragma once

// A headless sway with two 1440x900 outputs side by side, for tests of Wayland paths. sway
// refuses to run as root: run as root (as CI does), it runs as the unprivileged user
// "stagelume-test", made when missing, with a runtime folder of its own.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

class HeadlessSway {
  public:
    static constexpr const char* kUser = "stagelume-test";

    HeadlessSway() {
        if (QStandardPaths::findExecutable("sway").isEmpty()) {
            error_ = "sway is not installed (tools/install-deps.sh test)";
            return;
        }
        runtime_.setAutoRemove(true);
        QFile config(runtime_.filePath("sway.conf"));
        if (!config.open(QIODevice::WriteOnly)) {
            error_ = "cannot write the sway configuration";
            return;
        }
        config.write("output HEADLESS-1 resolution 1440x900 position 0 0\n"
                     "output HEADLESS-2 resolution 1440x900 position 1440 0\n");
        // XWayland's display, for X applications (sway starts XWayland at the first one).
        config.write(QStringLiteral("exec sh -c 'echo \"$DISPLAY\" > %1'\n")
                         .arg(runtime_.filePath("x-display"))
                         .toUtf8());
        config.close();
        QStringList command;
        if (::geteuid() == 0) {
            if (::getpwnam(kUser) == nullptr &&
                QProcess::execute("useradd", {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin",
                                              kUser}) != 0) {
                error_ = "cannot make the user stagelume-test";
                return;
            }
            const passwd* user = ::getpwnam(kUser);
            if (user == nullptr ||
                ::chown(runtime_.path().toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0 ||
                ::chown(config.fileName().toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0) {
                error_ = "cannot hand the runtime folder to stagelume-test";
                return;
            }
            command << "runuser"
                    << "-u" << kUser << "--";
        }
        command << "env"
                << "XDG_RUNTIME_DIR=" + runtime_.path() << "WLR_BACKENDS=headless"
                << "WLR_LIBINPUT_NO_DEVICES=1"
                << "WLR_HEADLESS_OUTPUTS=2"
                << "WLR_RENDERER=pixman"
                << "sway"
                << "-c" << config.fileName();
        sway_.setProcessChannelMode(QProcess::MergedChannels);
        sway_.start(command.takeFirst(), command);
        for (int i = 0; i < 200 && socket().isEmpty(); ++i)
            QThread::msleep(50);
        if (socket().isEmpty())
            error_ = "sway did not open its socket: " + sway_.readAll().toStdString();
    }
    ~HeadlessSway() {
        if (sway_.state() != QProcess::NotRunning) {
            sway_.terminate();
            if (!sway_.waitForFinished(3000))
                sway_.kill();
            sway_.waitForFinished(3000);
        }
    }
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // An output as the compositor shows it, through grim; null when grim fails.
    QImage screenshot(const QString& output) const {
        QTemporaryDir folder;
        const QString file = folder.filePath("shot.png");
        QProcess grim;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("WAYLAND_DISPLAY", socket());
        environment.insert("XDG_RUNTIME_DIR", folder.path());
        grim.setProcessEnvironment(environment);
        grim.start("grim", {"-o", output, file});
        if (!grim.waitForFinished(10000) || grim.exitCode() != 0)
            return {};
        return QImage(file);
    }

    // Empty when sway runs.
    const std::string& error() const { return error_; }
    // XWayland's display name (":1"), as sway tells its programs; empty when it has none. Run as
    // root, XWayland belongs to stagelume-test and lets in only its own user: root is let in too,
    // for the test's own X clients.
    QString xDisplay() const {
        QFile file(runtime_.filePath("x-display"));
        for (int i = 0; i < 100 && !file.exists(); ++i)
            QThread::msleep(50);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString display = QString::fromUtf8(file.readAll()).trimmed();
        if (::geteuid() == 0 && !display.isEmpty() &&
            QProcess::execute("runuser", {"-u", kUser, "--", "env", "DISPLAY=" + display, "xhost",
                                          "+si:localuser:root"}) != 0)
            return {};
        return display;
    }
    // The socket's full path, as $WAYLAND_DISPLAY may hold it.
    QString socket() const {
        const QStringList sockets = QDir(runtime_.path()).entryList({"wayland-*"}, QDir::System);
        for (const QString& name : sockets) {
            if (!name.endsWith(".lock"))
                return runtime_.filePath(name);
        }
        return {};
    }

  private:
    QTemporaryDir runtime_;
    QProcess sway_;
    std::string error_;
};
