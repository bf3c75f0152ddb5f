// The settings file on arbitrary bytes: they are the user's DeviceSetting.plist when the store
// opens it, then every table is queried, as the model does at start.
#include "model/SLFilePathManager.h"
#include "model/SLPlistManager.h"
#include "model/SLPropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {
QString settingsPath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    // A data folder of the fuzzer's own; the user's settings are never touched.
    static QByteArray home = QDir::tempPath().toUtf8() + "/stagelume-fuzz-settings-" +
                             QByteArray::number(QCoreApplication::applicationPid());
    QDir().mkpath(QString::fromUtf8(home));
    std::atexit([] { QDir(QString::fromUtf8(home)).removeRecursively(); });
    setenv("XDG_DATA_HOME", home.constData(), 1);
    const std::optional<QString> path = SLFilePathManager::filePath(QStringLiteral("DeviceSetting.plist"));
    if (!path)
        std::abort();
    settingsPath = *path;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<QVariant> value = SLPropertyList::fromData(bytes)) {
        (void)SLPropertyList::description(*value);
        (void)SLPropertyList::xmlData(*value);
    }
    QFile file(settingsPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    SLPlistManager store(QStringLiteral("/nonexistent/NativeDeviceSetting.plist"));
    (void)store.queryDevices({});
    (void)store.queryDevicesNotContains({});
    (void)store.queryAllPointerStyle();
    // A damaged file is kept aside beside it, one copy per input: gone again, so that each input
    // meets the folder as the first did (a folder of thousands of copies slowed every later one).
    const QFileInfo settings(settingsPath);
    QDir folder(settings.absolutePath());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (name != settings.fileName())
            folder.remove(name);
    return 0;
}
