// What the settings window and start-up wait for: a settings save (write, fsync, rename, read
// back), a catalogue rebuild (pictures rendered or decoded), and reading the string table.
#include "localization/SLCSVParser.h"
#include "model/SLModelManager.h"
#include "model/SLPlistManager.h"
#include "model/SLPointerStyleManager.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& dataHome() {
    static QTemporaryDir dir;
    return dir;
}

SLPlistManager& store() {
    static SLPlistManager instance;
    return instance;
}

void addUserPictures(int count) {
    QImage picture(400, 400, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("bench_picture_%1").arg(i);
        picture.save(dataHome().filePath("Stagelume for Varia Zodivozuz/" + name), "PNG");
        store().addPointerStyle(name);
    }
}

void BM_SaveGeneralRecord(benchmark::State& state) {
    SLModelManager model(store(), SLPointerStyleManager::defaultManager());
    for (auto _ : state)
        model.settingDevice()->synchronizedDeviceDictWithPropertiesAndUpdate();
}
BENCHMARK(BM_SaveGeneralRecord)->Unit(benchmark::kMillisecond);

void BM_RebuildCatalogue(benchmark::State& state) {
    SLPointerStyleManager catalogue(store());
    for (auto _ : state)
        catalogue.updatePointerStyleArray();
    state.counters["styles"] = static_cast<double>(catalogue.allPointerStyles().size());
}
BENCHMARK(BM_RebuildCatalogue)->Unit(benchmark::kMillisecond);

void BM_ParseStringTable(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SLCSVParser::parseCSV());
}
BENCHMARK(BM_ParseStringTable)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qputenv("XDG_DATA_HOME", dataHome().path().toUtf8());
    addUserPictures(6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
