// The overlay's main-thread work per presenter motion report: moving the pointer centre with the
// pointer shown on both screens, and redrawing the magnifier's circle; and the capture taken when
// the magnifier opens. "…AndPaint" adds the repaint and the flush to the X server that Qt does on
// the next pass of the event loop.
#include "overlay/SLExtraWindowManager.h"
#include "overlay/SLMagnifierWindowController.h"
#include "overlay/SLScreenCache.h"

#include <QApplication>
#include <QCoreApplication>
#include <QThread>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void flushEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Lets the X server map and expose new windows.
void settle() {
    for (int i = 0; i < 30; ++i) {
        flushEvents();
        QThread::msleep(10);
    }
}

SLExtraWindowManager& pointerShown() {
    static SLExtraWindowManager* manager = [] {
        auto* m = new SLExtraWindowManager;
        m->startShowingAtPoint(QPointF(1440, 450), SLOverlayControl::Pointer);
        settle();
        // Straddling the two screens: both windows draw.
        for (const auto& controller : *m->pwcs()) {
            if (controller->window()->imageRect().isEmpty())
                std::fprintf(stderr, "warning: no pointer image shown on %s\n",
                             qPrintable(controller->onScreen()->name()));
        }
        return m;
    }();
    return *manager;
}

void BM_SetCenterDifferPointerOnTwoScreens(benchmark::State& state) {
    SLExtraWindowManager& manager = pointerShown();
    settle();
    double dx = 3;
    for (auto _ : state) {
        manager.setCenterDiffer(dx, dx, false);
        dx = -dx;
    }
}
BENCHMARK(BM_SetCenterDifferPointerOnTwoScreens)->Unit(benchmark::kMicrosecond);

// Counts the paints of the windows it watches.
class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    long paints = 0;
};

void BM_SetCenterDifferPointerOnTwoScreensAndPaint(benchmark::State& state) {
    SLExtraWindowManager& manager = pointerShown();
    settle();
    PaintCounter counter;
    for (const auto& controller : *manager.pwcs())
        controller->window()->installEventFilter(&counter);
    double dx = 3;
    for (auto _ : state) {
        manager.setCenterDiffer(dx, dx, false);
        flushEvents();
        dx = -dx;
    }
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
    for (const auto& controller : *manager.pwcs())
        controller->window()->removeEventFilter(&counter);
}
BENCHMARK(BM_SetCenterDifferPointerOnTwoScreensAndPaint)->Unit(benchmark::kMicrosecond);

SLMagnifierWindowController& magnifierShown() {
    static SLMagnifierWindowController* magnifier = [] {
        auto* m = new SLMagnifierWindowController;
        m->showOnScreen(SLScreenCache::sharedInstance().allScreens().front());
        settle();
        return m;
    }();
    return *magnifier;
}

void BM_MagnifierShowImageCenter(benchmark::State& state) {
    SLMagnifierWindowController& magnifier = magnifierShown();
    settle();
    double x = 700;
    for (auto _ : state) {
        magnifier.showImageCenter(QPointF(x, 400));
        x = x == 700 ? 703 : 700;
    }
}
BENCHMARK(BM_MagnifierShowImageCenter)->Unit(benchmark::kMicrosecond);

void BM_MagnifierShowImageCenterAndPaint(benchmark::State& state) {
    SLMagnifierWindowController& magnifier = magnifierShown();
    settle();
    double x = 700;
    for (auto _ : state) {
        magnifier.showImageCenter(QPointF(x, 400));
        flushEvents();
        x = x == 700 ? 703 : 700;
    }
}
BENCHMARK(BM_MagnifierShowImageCenterAndPaint)->Unit(benchmark::kMicrosecond);

void BM_MagnifierScreenCapture(benchmark::State& state) {
    SLMagnifierWindowController& magnifier = magnifierShown();
    settle();
    const SLScreenRef screen = SLScreenCache::sharedInstance().allScreens().front();
    for (auto _ : state)
        magnifier.screenCapture(screen->displayID(), screen->backingScaleFactor());
}
BENCHMARK(BM_MagnifierScreenCapture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
