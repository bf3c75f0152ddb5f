// A presenter motion event's way on the main thread, from the event bridge to what the user sees:
// the pointer overlay moved on two screens (pointer button held), and the X pointer moved under
// cursor control (setting 2), timed until the X server reports the pointer at its new place.
// Runs on the test session's X server: tools/with-test-session.sh build/bench/bench/actions/bench_actions
#include "actions/SLGlobalObjectManager.h"
#include "app/SLPresenterRoad.h"
#include "input/SLEventBridge.h"
#include "model/SLModelManager.h"
#include "overlay/SLScreenCache.h"
#include "platform/session/SystemCursor.h"

#include <QApplication>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

void settle() {
    for (int i = 0; i < 30; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(10);
    }
}

// The main thread's road as the app builds it, over this session's cursor.
struct Rig {
    std::unique_ptr<CursorInjector> injector = SLMakeSystemCursorInjector();
    std::unique_ptr<PointerLocator> locator = SLMakeSystemPointerLocator();
    SLPresenterRoad road{*injector, *locator, SLGlobalObjectManager::sharedInstance(),
                         SLModelManager::sharedInstance()};
    SLExtraWindowManager& overlays = road.overlays;
    SLHIDEventHandler& handler = road.handler;
    SLNoiseFilter filter;
    Rig() {
        // A settled filter: a still event, then the movements it holds back.
        SLEventBridge::deliver(event(0, 0, 0), &handler, &filter);
        for (int i = 0; i < 8; ++i)
            SLEventBridge::deliver(event(4, 0, 0), &handler, &filter);
    }
    static SLZodivozuzEvent event(int32_t dx, int32_t dy, uint8_t cursorPressed) {
        return SLZodivozuzEvent{1, 1, dx, dy, 0, cursorPressed, 0};
    }
};

Rig& rig() {
    static Rig* instance = new Rig;
    return *instance;
}

void BM_MotionEventMovesThePointerOverlayOnTwoScreens(benchmark::State& state) {
    Rig& r = rig();
    SLModelManager::sharedInstance().settingDevice()->setButtonSetting(SLButtonSettingBlackout);
    SLEventBridge::deliver(Rig::event(0, 0, 1), &r.handler, &r.filter);
    // Straddling the two screens, so both windows draw.
    r.overlays.setCenter(QPointF(1440, 450), false);
    settle();
    int32_t dx = 6;
    for (auto _ : state) {
        SLEventBridge::deliver(Rig::event(dx, dx, 1), &r.handler, &r.filter);
        dx = -dx;
    }
    SLEventBridge::deliver(Rig::event(0, 0, 0), &r.handler, &r.filter);
    settle();
}
BENCHMARK(BM_MotionEventMovesThePointerOverlayOnTwoScreens)->Unit(benchmark::kMicrosecond);

void BM_MotionEventMovesTheXPointer(benchmark::State& state) {
    Rig& r = rig();
    SLModelManager::sharedInstance().settingDevice()->setButtonSetting(SLButtonSettingCursorControl);
    SLCursorManager& cursor = r.road.cursor;
    cursor.startControlCursor();
    cursor.recenterAtScreen(SLScreenCache::sharedInstance().primaryScreen());
    const std::unique_ptr<PointerLocator> pointer = SLMakeSystemPointerLocator();
    // Past the movements the filter holds back after a still event.
    int32_t dx = 10;
    for (int i = 0; i < 8; ++i, dx = -dx)
        SLEventBridge::deliver(Rig::event(dx, 0, 0), &r.handler, &r.filter);
    int64_t unseen = 0;
    for (auto _ : state) {
        const QPointF before = pointer->pointerPosition().value_or(QPointF());
        SLEventBridge::deliver(Rig::event(dx, 0, 0), &r.handler, &r.filter);
        // Until the X server has the pointer somewhere else (at most 100 asks).
        int asks = 0;
        while (pointer->pointerPosition().value_or(before) == before && ++asks < 100) {
        }
        unseen += asks >= 100 ? 1 : 0;
        dx = -dx;
    }
    state.counters["unseen moves"] = static_cast<double>(unseen);
    cursor.stopControlCursor();
}
BENCHMARK(BM_MotionEventMovesTheXPointer)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The singletons live past main; end before Qt tears down under them.
    std::_Exit(0);
}
