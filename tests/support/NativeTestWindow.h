#pragma once

// The native Wayland test window (sl-test-click-window) in a headless compositor (sway, KWin,
// GNOME Shell), and what it reports.
#include "HeadlessSway.h"
#include "ProcessLines.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

class NativeTestWindow {
  public:
    explicit NativeTestWindow(const HeadlessSway& sway, const QStringList& arguments = {})
        : NativeTestWindow(sway.socket(), arguments) {}
    // On any compositor, by its socket's full path.
    explicit NativeTestWindow(const QString& socket, const QStringList& arguments = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("WAYLAND_DISPLAY", socket);
        environment.insert("XDG_RUNTIME_DIR", runtime_.path());
        environment.insert("QT_QPA_PLATFORM", "wayland");
        environment.remove("DISPLAY");
        process_.setProcessEnvironment(environment);
        process_.start(CLICK_WINDOW_BINARY, arguments);
    }
    ~NativeTestWindow() {
        process_.kill();
        process_.waitForFinished(3000);
    }
    NativeTestWindow(const NativeTestWindow&) = delete;
    NativeTestWindow& operator=(const NativeTestWindow&) = delete;

    // Waits for a line starting with prefix; every line read is kept in lines().
    bool waitFor(const QString& prefix, int milliseconds = 10000) {
        return waitForLine(process_, prefix, lines_, milliseconds);
    }
    const QStringList& lines() const { return lines_; }
    void forget() { lines_.clear(); }
    // What it said, for a failure's message.
    std::string transcript() {
        return lines_.join('\n').toStdString() + "\n" + process_.readAllStandardError().toStdString();
    }

  private:
    QTemporaryDir runtime_;
    QProcess process_;
    QStringList lines_;
};
