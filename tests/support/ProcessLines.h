#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

// Waits for a line starting with prefix on a test program's output; every line read is kept in
// lines (also those read after a wait that failed).
inline bool waitForLine(QProcess& process, const QString& prefix, QStringList& lines,
                        int milliseconds = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        while (process.canReadLine()) {
            lines << QString::fromUtf8(process.readLine()).trimmed();
            if (lines.back().startsWith(prefix))
                return true;
        }
        process.waitForReadyRead(50);
    }
    return false;
}
