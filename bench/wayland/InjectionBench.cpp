// Injected input and screen pictures on a headless sway, seen from a native Wayland window: the
// time from our request until the window reports the event (through its standard output), and
// until a screen copy is handed over. Prints a table of milliseconds.
#include "LatencyTable.h"
#include "NativeTestWindow.h"
#include "platform/wayland/SLWaylandConnection.h"
#include "platform/wayland/SLWlrScreencopy.h"
#include "platform/wayland/SLWlrVirtualKeyboard.h"
#include "platform/wayland/SLWlrVirtualPointer.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Times one request until the window reports what it expects.
void timeEach(LatencyRow& row, NativeTestWindow& window, int count, const std::function<QString(int)>& act) {
    for (int i = 0; i < count; ++i) {
        window.forget();
        QElapsedTimer clock;
        clock.start();
        const QString expected = act(i);
        if (window.waitFor(expected, 2000))
            row.ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        else
            ++row.missed;
    }
}

} // namespace

int main() {
    HeadlessSway sway;
    if (!sway.error().empty()) {
        std::fprintf(stderr, "bench_wayland: %s\n", sway.error().c_str());
        return 1;
    }
    NativeTestWindow window(sway);
    auto connection = SLWaylandConnection::open(sway.socket().toLocal8Bit().constData());
    if (!window.waitFor("ready") || connection == nullptr) {
        std::fprintf(stderr, "bench_wayland: no window or no connection\n%s\n", window.transcript().c_str());
        return 1;
    }
    auto pointer = SLWlrVirtualPointer::create(*connection, QSize(2880, 900));
    auto keyboard = SLWlrVirtualKeyboard::create(*connection);
    auto screencopy = SLWlrScreencopy::create(*connection);
    connection->roundtrip();
    QThread::msleep(500);

    LatencyRow motion{"virtual pointer: motion", {}};
    timeEach(motion, window, 300, [&](int i) {
        const int x = 100 + (i * 37) % 1200, y = 100 + (i * 53) % 700;
        pointer->warp(QPointF(x, y));
        return QStringLiteral("move %1 %2").arg(x).arg(y);
    });
    LatencyRow click{"virtual pointer: press", {}};
    timeEach(click, window, 100, [&](int i) {
        const QPointF at(200 + i, 300);
        pointer->post({SLMouseEvent::LeftMouseDown, at});
        pointer->post({SLMouseEvent::LeftMouseUp, at});
        return QStringLiteral("press");
    });
    LatencyRow keys{"virtual keyboard: key", {}};
    timeEach(keys, window, 100, [&](int) {
        keyboard->sendKey("b", {});
        return QStringLiteral("key B");
    });
    LatencyRow capture{"screen copy: one output", {}};
    for (int i = 0; i < 30; ++i) {
        bool done = false;
        QElapsedTimer clock;
        clock.start();
        screencopy->grab(QRect(0, 0, 1440, 900), [&done](const QImage& image) { done = !image.isNull(); });
        while (!done && clock.elapsed() < 2000)
            connection->roundtrip();
        if (done)
            capture.ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        else
            ++capture.missed;
    }

    printLatencyHeader();
    for (const LatencyRow* row : {&motion, &click, &keys, &capture})
        printLatencyRow("sway 1.7", *row);
    return 0;
}
