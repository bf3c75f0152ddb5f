// Injected input on a headless GNOME Shell through Mutter's remote desktop, seen from a native
// Wayland window: the time from our request until the window reports the event (through its
// standard output), for relative motion (no PipeWire) and absolute motion (a linked screen cast),
// and the time to open and close a session (the cursor is taken and released); then the same motion
// and clicks through the desktop portal's remote desktop, once the user allowed its session on the
// portal's dialog. Prints a table of milliseconds.
#include "GnomePortalDialog.h"
#include "HeadlessGnome.h"
#include "LatencyTable.h"
#include "ProcessLines.h"
#include "platform/gnome/SLGnomeRemoteDesktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double since(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Times one request until the window reports the line it expects.
void timeEach(LatencyRow& row, QProcess& window, int count, const std::function<QString(int)>& act) {
    for (int i = 0; i < count; ++i) {
        QStringList lines;
        QElapsedTimer clock;
        clock.start();
        const QString expected = act(i);
        if (waitForLine(window, expected, lines, 2000) && lines.back() == expected)
            row.ms.push_back(since(clock));
        else
            ++row.missed;
    }
}

std::vector<QRect> twoMonitors() {
    return {QRect(0, 0, 1440, 900), QRect(1440, 0, 1440, 900)};
}

void measure(HeadlessGnome& gnome, QProcess& window, const char* motionName, const char* clickName,
             std::vector<LatencyRow>& rows) {
    auto injector = SLGnomeRemoteDesktop::create(gnome.bus(), twoMonitors);
    injector->open();
    waitUntilOpen(*injector);
    QThread::msleep(500);
    LatencyRow& motion = rows.emplace_back(LatencyRow{motionName, {}});
    timeEach(motion, window, 300, [&](int i) {
        const int x = 100 + (i * 37) % 1200, y = 100 + (i * 53) % 700;
        injector->warp(QPointF(x, y));
        return QStringLiteral("move %1 %2").arg(x).arg(y);
    });
    LatencyRow& click = rows.emplace_back(LatencyRow{clickName, {}});
    timeEach(click, window, 100, [&](int i) {
        const QPointF at(200 + i, 300);
        injector->post({SLMouseEvent::LeftMouseDown, at});
        injector->post({SLMouseEvent::LeftMouseUp, at});
        return QStringLiteral("release %1 300").arg(200 + i);
    });
    injector->close();
}

// The app's portal session, allowed on the dialog by the user's own remote desktop session (which
// stays, as the desktop's mouse and keyboard). Every call waits for the one before it.
void measurePortal(HeadlessGnome& gnome, QProcess& window, std::vector<LatencyRow>& rows) {
    auto user = SLGnomeRemoteDesktop::create(gnome.bus(), twoMonitors);
    user->open();
    waitUntilOpen(*user);
    user->sendKey("Home", {});
    PortalClient app(gnome);
    app.tell("open");
    QThread::msleep(1500);
    if (!app.says("opening") || !allowPortalDialog(gnome, *user) || !app.says("open", 20000)) {
        std::fprintf(stderr, "bench_gnome: no portal session: %s\n", app.transcript().c_str());
        return;
    }
    LatencyRow& motion = rows.emplace_back(LatencyRow{"desktop portal, relative: motion", {}});
    timeEach(motion, window, 300, [&](int i) {
        const int x = 100 + (i * 37) % 1200, y = 100 + (i * 53) % 700;
        app.tell(QStringLiteral("warp %1 %2").arg(x).arg(y).toUtf8());
        return QStringLiteral("move %1 %2").arg(x).arg(y);
    });
    LatencyRow& click = rows.emplace_back(LatencyRow{"desktop portal, relative: click", {}});
    timeEach(click, window, 100, [&](int i) {
        app.tell(QStringLiteral("click %1 300").arg(200 + i).toUtf8());
        return QStringLiteral("release %1 300").arg(200 + i);
    });
    LatencyRow& key = rows.emplace_back(LatencyRow{"desktop portal: key", {}});
    timeEach(key, window, 100, [&](int) {
        app.tell("key b");
        return QStringLiteral("key B");
    });
    app.tell("close");
    app.says("closed");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    HeadlessGnome gnome;
    if (!gnome.error().empty()) {
        std::fprintf(stderr, "bench_gnome: %s\n", gnome.error().c_str());
        return 1;
    }
    QTemporaryDir runtime;
    QProcess window;
    QProcessEnvironment native = gnome.clientEnvironment(runtime.path());
    native.insert("QT_QPA_PLATFORM", "wayland");
    window.setProcessEnvironment(native);
    window.start(CLICK_WINDOW_BINARY, {"--entries"});
    QStringList lines;
    if (!waitForLine(window, "ready", lines)) {
        std::fprintf(stderr, "bench_gnome: no window\n");
        return 1;
    }
    std::vector<LatencyRow> rows;
    rows.reserve(8);
    measure(gnome, window, "remote desktop, relative: motion", "remote desktop, relative: click", rows);

    auto keys = SLGnomeRemoteDesktop::create(gnome.bus(), twoMonitors);
    keys->open();
    waitUntilOpen(*keys);
    keys->sendKey("a", {}); // the headless seat's keyboard appears with the first key
    QThread::msleep(300);
    LatencyRow& key = rows.emplace_back(LatencyRow{"remote desktop: key", {}});
    timeEach(key, window, 100, [&](int) {
        keys->sendKey("b", {});
        return QStringLiteral("key B");
    });
    keys->close();

    LatencyRow& session = rows.emplace_back(LatencyRow{"session open (relative), then close", {}});
    for (int i = 0; i < 20; ++i) {
        auto injector = SLGnomeRemoteDesktop::create(gnome.bus(), twoMonitors);
        QElapsedTimer clock;
        clock.start();
        injector->open();
        if (waitUntilOpen(*injector))
            session.ms.push_back(since(clock));
        else
            ++session.missed;
        injector->close();
    }

    if (gnome.startPipeWire()) {
        measure(gnome, window, "remote desktop, absolute: motion", "remote desktop, absolute: click", rows);
        LatencyRow& linked = rows.emplace_back(LatencyRow{"session open (with screen cast), then close", {}});
        for (int i = 0; i < 20; ++i) {
            auto injector = SLGnomeRemoteDesktop::create(gnome.bus(), twoMonitors);
            QElapsedTimer clock;
            clock.start();
            injector->open();
            waitUntilOpen(*injector);
            if (injector->motion() == SLGnomeRemoteDesktop::Motion::Absolute)
                linked.ms.push_back(since(clock));
            else
                ++linked.missed;
            injector->close();
        }
    } else {
        std::fprintf(stderr, "bench_gnome: no PipeWire, no absolute rows\n");
    }

    measurePortal(gnome, window, rows);

    printLatencyHeader();
    for (const LatencyRow& row : rows)
        printLatencyRow("GNOME 43", row);
    window.kill();
    window.waitForFinished(3000);
    return 0;
}
