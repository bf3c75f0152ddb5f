// Opening the settings window: the first time (the controller made at start-up, then shown) and
// every later time (shown again after closing), until its content has painted on the X server.
// Each first opening runs in a fresh process, so fonts, pictures and styles are really cold.
// Goals: first opening <= 150 ms, later openings <= 30 ms.
//   tools/with-test-session.sh build/bench/bench/ui_settings/bench_settings_window
#include "actions/SLGlobalObjectManager.h"
#include "ui/settings/SLMainViewController.h"
#include "ui/settings/SLMainWindowController.h"
#include "ui/windows/SLWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 7;
constexpr int kReopens = 20;

// Counts paints of the window's content.
class PaintWatch : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Shows the window and returns the milliseconds until its content has painted.
double showAndWaitForPaint(SLMainWindowController& controller, PaintWatch& watch) {
    QElapsedTimer clock;
    clock.start();
    const int before = watch.paints;
    controller.showWindow();
    while (watch.paints == before && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return clock.nsecsElapsed() / 1e6;
}

// One process: the controller made (start-up), the first opening, then kReopens later ones.
int runOnce() {
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    SLGlobalObjectManager::sharedInstance().setDongleInsert(1);
    QElapsedTimer clock;
    clock.start();
    SLMainWindowController controller;
    const double made = clock.nsecsElapsed() / 1e6;
    PaintWatch watch;
    controller.contentViewController()->installEventFilter(&watch);
    const double first = showAndWaitForPaint(controller, watch);
    std::vector<double> later;
    for (int i = 0; i < kReopens; ++i) {
        controller.window()->close();
        QCoreApplication::processEvents();
        later.push_back(showAndWaitForPaint(controller, watch));
    }
    std::sort(later.begin(), later.end());
    std::printf("%.2f %.2f %.2f %.2f\n", made, first, later[later.size() / 2], later.back());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--once") {
        QApplication app(argc, argv);
        return runOnce();
    }
    QCoreApplication app(argc, argv);
    std::printf("%-5s %14s %16s %18s %16s\n", "run", "made (ms)", "first open (ms)", "later median (ms)",
                "later max (ms)");
    std::vector<double> firsts, laters;
    for (int run = 1; run <= kRuns; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--once"});
        child.waitForFinished(60000);
        double made = 0, first = 0, median = 0, max = 0;
        const QByteArray lines = child.readAllStandardOutput();
        for (const QByteArray& line : lines.split('\n'))
            if (std::sscanf(line.constData(), "%lf %lf %lf %lf", &made, &first, &median, &max) == 4)
                break;
        std::printf("%-5d %14.1f %16.1f %18.2f %16.2f\n", run, made, first, median, max);
        firsts.push_back(made + first);
        laters.push_back(max);
    }
    std::sort(firsts.begin(), firsts.end());
    std::sort(laters.begin(), laters.end());
    std::printf("first opening, made + shown, median of %d: %.1f ms (goal <= 150)\n", kRuns,
                firsts[firsts.size() / 2]);
    std::printf("later openings, worst of each run, median of %d: %.2f ms (goal <= 30)\n", kRuns,
                laters[laters.size() / 2]);
    return 0;
}
