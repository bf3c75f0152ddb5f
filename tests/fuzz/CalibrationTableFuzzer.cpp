// The user's calibration table (ReceiverCalibration.scd) on arbitrary bytes: the file as read at
// start, and the same bytes made 272 long so that the table's own checks are reached.
#include "input/SLCalibrationFile.h"
#include "motion/Calibration.h"
#include "motion/include/fme_formats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <cstring>

namespace {
QString tablePath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    static const QString folder = QDir::tempPath() + QStringLiteral("/stagelume-fuzz-calibration-") +
                                  QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    std::atexit([] { QDir(folder).removeRecursively(); });
    tablePath = folder + QLatin1Char('/') + QLatin1String(SLCalibrationFile::kFileName);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QFile file(tablePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    (void)SLCalibrationFile::read(tablePath);

    QByteArray table = bytes.left(FME_SCD_BYTES);
    table.resize(FME_SCD_BYTES, '\0');
    (void)motion::Calibration::decode(reinterpret_cast<const uint8_t*>(table.constData()),
                                      static_cast<uint32_t>(table.size()));
    return 0;
}
