// KWin's fake input and screenshots under a headless KWin (software OpenGL), seen from a native
// Wayland window full screen on the first output, with the app's injector and grabber in the
// program KWin trusts (as the session's user): the time from our request until the window
// reports the motion (through its standard output), and until the grabber hands over a picture
// of a magnifier-sized area and of a whole output. Prints a table of milliseconds.
#include "HeadlessKWin.h"
#include "LatencyTable.h"
#include "NativeTestWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    HeadlessKWin kwin(KWIN_CLIENT_BINARY);
    if (!kwin.error().empty()) {
        std::fprintf(stderr, "bench_kwin_injection: %s\n", kwin.error().c_str());
        return 1;
    }
    NativeTestWindow window(kwin.socket());
    if (!window.waitFor("ready")) {
        std::fprintf(stderr, "bench_kwin_injection: the native window did not start\n");
        return 1;
    }
    // The first motions give KWin's seat its pointer; the window binds it a moment later.
    bool seen = false;
    for (int i = 0; i < 40 && !seen; ++i) {
        kwin.ask(QStringLiteral("move %1 5").arg(5 + i % 2));
        seen = window.waitFor("move", 250);
    }

    LatencyRow motion{"fake input motion -> native window", {}};
    for (int i = 0; i < 500; ++i) {
        // A path across the window, never the same place twice in a row.
        const int x = 100 + (i * 37) % 1200, y = 100 + (i * 53) % 700;
        window.forget();
        QElapsedTimer clock;
        clock.start();
        kwin.ask(QStringLiteral("move %1 %2").arg(x).arg(y));
        if (window.waitFor(QStringLiteral("move %1 %2").arg(x).arg(y), 2000))
            motion.ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        else
            ++motion.missed;
    }

    // The grabber's own time, measured in the trusted program ("took MS WxH").
    LatencyRow small{"ScreenShot2 grab 400x300", {}}, whole{"ScreenShot2 grab 1440x900", {}};
    for (int i = 0; i < 20; ++i) {
        for (auto [row, command] :
             {std::pair{&small, "time-grab 500 300 400 300"}, std::pair{&whole, "time-grab 0 0 1440 900"}}) {
            const QString answer = kwin.ask(command);
            if (answer.startsWith("took ") && !answer.endsWith(" 0x0"))
                row->ms.push_back(answer.section(' ', 1, 1).toDouble());
            else
                ++row->missed;
        }
    }

    printLatencyHeader();
    for (const LatencyRow* row : {&motion, &small, &whole})
        printLatencyRow("KWin 5.27", *row);
    return 0;
}
