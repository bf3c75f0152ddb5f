#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// An xdg-open first on PATH that records each call's arguments, one per line, and opens nothing.
class FakeXdgOpen {
  public:
    FakeXdgOpen() : previousPath_(qgetenv("PATH")) {
        QFile script(dir_.filePath("xdg-open"));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" + recordPath().toUtf8() +
                     "\"; done\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir_.path().toUtf8() + ":" + previousPath_);
    }
    ~FakeXdgOpen() { qputenv("PATH", previousPath_); }

    QString recordPath() const { return dir_.filePath("calls"); }
    QStringList opened() const {
        QFile record(recordPath());
        if (!record.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(record.readAll()).split('\n');
        lines.removeLast();
        return lines;
    }

  private:
    QTemporaryDir dir_;
    QByteArray previousPath_;
};
