// The highlighter's ink per presenter motion report: a stroke that goes on by one segment and the
// screens updated (Qt's repaint and the flush to the X server), on two screens, without and with a
// compositor (argument 0 or 1). One run is a 60 s stroke at 200 reports a second (paced so: it
// takes a minute), looping across the shared edge; its rows say the mean, the 99th percentile and
// the worst report, what the stroke cost in memory against one ARGB picture of each screen it
// touched, and what the heap held after the wipe beyond what it held before the stroke (ink that
// is off holds nothing).
#include "overlay/SLInkLayer.h"
#include "overlay/SLScreenCache.h"
#include "platform/x11/CompositorProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kReports = 60 * 200;
constexpr qint64 kReportInterval = 5'000'000; // ns

void flushEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void settle(int passes = 30) {
    for (int i = 0; i < passes; ++i) {
        flushEvents();
        QThread::msleep(10);
    }
}

// Resident memory, shared memory included (the X server's shared pictures count), in bytes.
double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

double heapInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

// The remote's path: a loop round the shared edge of LEFT and RIGHT, in screen space.
QPointF pathPoint(int report) {
    return {1440 + 500 * std::sin(report * 0.004), 450 + 300 * std::sin(report * 0.0061)};
}

void BM_InkSegmentAndPaintOnTwoScreens(benchmark::State& state) {
    const bool composited = state.range(0) != 0;
    QProcess compositor;
    if (composited) {
        compositor.start(QStringLiteral("xcompmgr"), {});
        for (int i = 0; i < 100 && !SLCompositorIsRunning(); ++i)
            settle(2);
    }
    if (SLCompositorIsRunning() != composited) {
        state.SkipWithError("the compositor is not as asked");
        return;
    }
    {
        // Qt's and the X server's first-use allocations (fonts, paint engines, shared pictures)
        // are not the ink's: a short stroke on both screens comes first.
        SLInkLayer warmUp;
        warmUp.beginStroke(pathPoint(0));
        for (int report = 1; report < 400; ++report)
            warmUp.extendStroke(pathPoint(report * 5));
        settle();
        warmUp.wipe();
        settle();
    }
    std::vector<double> took;
    took.reserve(kReports);
    const double heapBefore = heapInUse(), residentBefore = residentBytes();
    double total = 0, residentGrowth = 0, pictures = 0, heapAfterWipe = 0;
    for (auto _ : state) {
        SLInkLayer ink;
        ink.beginStroke(pathPoint(0));
        settle();
        QElapsedTimer timer, clock;
        clock.start();
        for (int report = 1; report < kReports; ++report) {
            // The remote's pace: what the X server does between reports is not the report's.
            const qint64 due = static_cast<qint64>(report) * kReportInterval;
            while (clock.nsecsElapsed() < due)
                QThread::usleep(
                    static_cast<unsigned long>(std::max<qint64>(1, (due - clock.nsecsElapsed()) / 1000)));
            timer.start();
            ink.extendStroke(pathPoint(report));
            flushEvents();
            took.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3);
            total += took.back();
        }
        settle();
        residentGrowth = residentBytes() - residentBefore;
        pictures = 0;
        for (const auto& window : ink.windows()) {
            const QSizeF pixels = window->screen()->displayBounds().size() * window->screen()->pixelRatio();
            pictures += pixels.width() * pixels.height() * 4;
        }
        ink.wipe();
        settle();
        heapAfterWipe = heapInUse() - heapBefore;
    }
    state.counters["mean_us"] = total / (kReports - 1);
    std::sort(took.begin(), took.end());
    state.counters["p99_us"] = took.empty() ? 0 : took[took.size() * 99 / 100];
    state.counters["worst_us"] = took.empty() ? 0 : took.back();
    state.counters["stroke_MiB"] = residentGrowth / (1 << 20);
    state.counters["pictures_MiB"] = pictures / (1 << 20);
    state.counters["heap_after_wipe_KiB"] = heapAfterWipe / 1024;
    if (compositor.state() != QProcess::NotRunning) {
        compositor.terminate();
        compositor.waitForFinished(3000);
        settle();
    }
}
BENCHMARK(BM_InkSegmentAndPaintOnTwoScreens)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
