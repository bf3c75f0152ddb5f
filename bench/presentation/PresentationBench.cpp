// What one hot-button press waits for: each query of the presentation scripts, first with
// LibreOffice absent (goal 1 ms), then with Impress running the bench deck (goal 5 ms; the show
// is started for isPPTPlay). Runs on the test session's X server: tools/dev.sh bench.
#include "LibreOfficeSession.h"
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLProcessList.h"

#include <QCoreApplication>
#include <QThread>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

using Helper = SLAppleScriptHelper;

void registerQueries(const std::string& phase) {
    const std::vector<std::pair<const char*, std::function<void()>>> queries = {
        {"isKeynoteOpen", [] { benchmark::DoNotOptimize(Helper::isKeynoteOpen()); }},
        {"isKeynotePlay", [] { benchmark::DoNotOptimize(Helper::isKeynotePlay()); }},
        {"isPPTOpen", [] { benchmark::DoNotOptimize(Helper::isPPTOpen()); }},
        {"getPPTVersion", [] { benchmark::DoNotOptimize(Helper::getPPTVersion()); }},
        {"isPPTPlay", [] { benchmark::DoNotOptimize(Helper::isPPTPlay()); }},
        {"isPPTFrontmost", [] { benchmark::DoNotOptimize(Helper::isPPTFrontmost()); }},
    };
    for (const auto& [name, query] : queries) {
        benchmark::RegisterBenchmark((phase + "/" + name).c_str(), [query = query](benchmark::State& state) {
            for (auto _ : state)
                query();
        })->Unit(benchmark::kMicrosecond);
    }
}

bool waitFor(const std::function<bool()>& done, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (done())
            return true;
        QThread::msleep(100);
    }
    return false;
}

// soffice with a fresh profile and a copy of the deck, its show started; false when it cannot run.
bool startImpress(LibreOfficeSession& libreOffice) {
    if (!libreOffice.start(STAGELUME_BENCH_DECK) || !waitFor([] { return Helper::isPPTOpen(); }, 90))
        return false;
    QThread::msleep(2500);
    Helper::runProcess(Helper::pptPlay(), nullptr);
    return waitFor([] { return Helper::isPPTPlay(); }, 10);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!SLProcessList().find("soffice.bin").empty())
        std::fprintf(stderr, "A LibreOffice already runs: the 'absent' figures are not what they say.\n");
    // Benchmarks run in the order they are registered: absent, then Impress started, then running.
    registerQueries("LibreOffice absent");
    bool started = false;
    // Ended (by its own pid) when main returns.
    LibreOfficeSession libreOffice;
    benchmark::RegisterBenchmark("start Impress and its show",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state)
                                         started = startImpress(libreOffice);
                                     if (!started)
                                         state.SkipWithError("LibreOffice Impress could not be started");
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    registerQueries("Impress running, show on");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return started ? 0 : 1;
}
