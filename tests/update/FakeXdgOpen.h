#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

// An xdg-open first on PATH that records each call's arguments, one per line, and opens nothing.
// One that stays open (as a real installer does) also notes its process, session and streams in
// "details", then waits until the test releases it (or 30 s pass) and notes "ended".
class FakeXdgOpen {
  public:
    enum class Opener { Returns, StaysOpen };

    explicit FakeXdgOpen(Opener opener = Opener::Returns) : previousPath_(qgetenv("PATH")) {
        QFile script(dir_.filePath("xdg-open"));
        script.open(QIODevice::WriteOnly);
        QByteArray text =
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + path("calls") + "'; done\n";
        if (opener == Opener::StaysOpen)
            text += "d=\"$$ $(awk '{print $6}' /proc/$$/stat) $(readlink /proc/$$/fd/0 /proc/$$/fd/1 "
                    "/proc/$$/fd/2 | tr '\\n' ' ')\"\n"
                    "echo \"$d\" > '" +
                    path("details") + "'\n" + "i=0; while [ ! -e '" + path("release") +
                    "' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n" + "echo ended > '" +
                    path("ended") + "'\n";
        script.write(text);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir_.path().toUtf8() + ":" + previousPath_);
    }
    ~FakeXdgOpen() {
        release();
        qputenv("PATH", previousPath_);
    }

    QString recordPath() const { return dir_.filePath("calls"); }
    QStringList opened() const { return lines("calls"); }
    // The openers start on their own: waits (up to 10 s) until `count` of them have recorded.
    QStringList waitForOpened(qsizetype count) const {
        waitFor([&] { return opened().size() >= count; });
        return opened();
    }
    // A staying opener's "PID SESSION STDIN STDOUT STDERR", once it has written it.
    QStringList details() const {
        waitFor([&] { return !lines("details").isEmpty(); });
        const QStringList found = lines("details");
        return found.isEmpty() ? QStringList() : found[0].split(' ', Qt::SkipEmptyParts);
    }
    bool ended() const { return QFile::exists(dir_.filePath("ended")); }
    void release() const {
        QFile mark(dir_.filePath("release"));
        mark.open(QIODevice::WriteOnly);
    }

    template <typename Condition> static bool waitFor(Condition done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 10'000)
                return false;
            QThread::msleep(10);
        }
        return true;
    }

  private:
    QByteArray path(const char* name) const { return QFile::encodeName(dir_.filePath(name)); }
    QStringList lines(const char* name) const {
        QFile record(dir_.filePath(name));
        if (!record.open(QIODevice::ReadOnly))
            return {};
        QStringList found = QString::fromUtf8(record.readAll()).split('\n');
        found.removeLast();
        return found;
    }

    QTemporaryDir dir_;
    QByteArray previousPath_;
};
