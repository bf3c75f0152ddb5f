// What one hot-button press waits for: each query of the presentation scripts, first with
// LibreOffice absent (goal 1 ms), then with Impress running the bench deck (goal 5 ms; the show
// is started for isPPTPlay). Runs on the test session's X server: tools/dev.sh bench.
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLProcessList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <csignal>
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

// soffice with a fresh profile and a copy of the deck, its show started; null when it cannot run.
bool startImpress(QTemporaryDir& folder, QProcess& soffice) {
    if (!QFile::copy(STAGELUME_BENCH_DECK, folder.filePath("deck.fodp")) ||
        !QDir(folder.path()).mkpath("profile/user"))
        return false;
    QFile settings(folder.filePath("profile/user/registrymodifications.xcu"));
    settings.open(QIODevice::WriteOnly);
    settings.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Impress/Misc/Start"><prop oor:name="EnablePresenterScreen" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)");
    settings.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SAL_USE_VCLPLUGIN", "gen");
    soffice.setProcessEnvironment(environment);
    soffice.start("soffice", {"--norestore", "--nologo", "--nolockcheck",
                              "-env:UserInstallation=file://" + folder.filePath("profile"),
                              folder.filePath("deck.fodp")});
    if (!soffice.waitForStarted() || !waitFor([] { return Helper::isPPTOpen(); }, 90))
        return false;
    QThread::msleep(2500);
    Helper::runProcess(Helper::pptPlay(), nullptr);
    return waitFor([] { return Helper::isPPTPlay(); }, 10);
}

void stopImpress(QTemporaryDir& folder) {
    for (int pid : SLProcessList().find("soffice.bin")) {
        for (const std::string& argument : SLProcessList().argumentsOf(pid)) {
            if (argument.find(folder.path().toStdString()) != std::string::npos)
                kill(pid, SIGKILL);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!SLProcessList().find("soffice.bin").empty())
        std::fprintf(stderr, "A LibreOffice already runs: the 'absent' figures are not what they say.\n");
    // Benchmarks run in the order they are registered: absent, then Impress started, then running.
    registerQueries("LibreOffice absent");
    QTemporaryDir folder;
    QProcess soffice;
    bool started = false;
    benchmark::RegisterBenchmark("start Impress and its show",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state)
                                         started = startImpress(folder, soffice);
                                     if (!started)
                                         state.SkipWithError("LibreOffice Impress could not be started");
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    registerQueries("Impress running, show on");
    benchmark::RunSpecifiedBenchmarks();
    stopImpress(folder);
    soffice.waitForFinished(5000);
    benchmark::Shutdown();
    return started ? 0 : 1;
}
