#pragma once

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

// Drives the settings window on the X server with xdotool, as a user would: found by its title,
// clicked where its controls are. Positions are in the window's own coordinates; they follow the
// window's layout (title bar 32, tab row 38 under it, 16 points of margin each side).
class SettingsWindowDriver {
  public:
    static constexpr int kWidth = 680;

    // The window's X id once a visible window with that title exists, else 0.
    static qulonglong find(const QString& title, int timeoutMs = 10000) {
        for (int waited = 0; waited < timeoutMs; waited += 100) {
            const QString out = run({"search", "--onlyvisible", "--name", "^" + title + "$"}).trimmed();
            if (!out.isEmpty())
                return out.split('\n').last().toULongLong();
            QThread::msleep(100);
        }
        return 0;
    }
    static QPoint tab(int index) { return {16 + 2 + (kWidth - 32) * (2 * index + 1) / 8, 32 + 20}; }
    // The hot-button options of the button page, 0 to 4.
    static QPoint buttonOption(int mode) { return {100, 133 + 40 * mode}; }
    static QPoint okButton() { return {613, 526}; }
    static QPoint cancelButton() { return {501, 526}; }

    // Focuses the window and clicks at a point of it.
    static bool click(qulonglong window, QPoint at) {
        const QString id = QString::number(window);
        run({"windowfocus", "--sync", id});
        run({"mousemove", "--window", id, QString::number(at.x()), QString::number(at.y())});
        QThread::msleep(80);
        return QProcess::execute("xdotool", {"click", "1"}) == 0;
    }

  private:
    static QString run(const QStringList& arguments) {
        QProcess xdotool;
        xdotool.start("xdotool", arguments);
        xdotool.waitForFinished(5000);
        return QString::fromUtf8(xdotool.readAllStandardOutput());
    }
};
