// Start-up with six large pictures of the user's own (5600 x 5600 PNG, as a phone's photo cropped
// square): the time to build the pointer-style catalogue and the peak memory of the process.
// Prints one table row; the loading runs in a process of its own so that making the files does not
// count.
#include "model/SLPlistManager.h"
#include "model/SLPointerStyleManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kPictures = 6;
constexpr int kSide = 5600;

// Kilobytes of the field (VmRSS, VmHWM) of /proc/self/status.
long statusKilobytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field)) + 1)
                .trimmed()
                .split(' ')
                .first()
                .toLong();
    }
    return -1;
}

// User and system time of this process so far; steadier than the clock on a busy machine.
double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void makePictures(const QString& folder) {
    QImage picture(kSide, kSide, QImage::Format_ARGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, kSide, kSide);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    for (int i = 0; i < kPictures; ++i)
        picture.save(folder + QStringLiteral("/bench_photo_%1").arg(i), "PNG",
                     80); // zlib level 1: quick to make
}

void loadPictures() {
    // Adopts the six pictures as styles of the user's own, as a start-up after copying them does.
    SLPlistManager store;
    const long before = statusKilobytes("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = cpuMilliseconds();
    SLPointerStyleManager catalogue(store);
    const qint64 ms = timer.elapsed();
    const double cpu = cpuMilliseconds() - cpuBefore;
    QSize size;
    for (const SLPointerStyleRef& style : catalogue.allPointerStyles()) {
        if (style->pointerTag() == SLPointerStyle::UserImage)
            size = style->image().size();
    }
    std::printf("%-34s %8lld ms %8.0f ms %8ld MB %8ld MB   %dx%d\n", "six 5600x5600 PNG pictures",
                static_cast<long long>(ms), cpu, before / 1024, statusKilobytes("VmHWM:") / 1024,
                size.width(), size.height());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--load"))) {
        loadPictures();
        return 0;
    }
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const QString folder = data.filePath(QStringLiteral("Stagelume for Varia Zodivozuz"));
    QDir().mkpath(folder);
    makePictures(folder);
    std::printf("%-34s %11s %11s %11s %11s   %s\n", "case", "load time", "CPU time", "RSS before", "peak RSS",
                "kept size");
    std::fflush(stdout);
    // A process of its own (not a fork: Qt's worker threads do not survive one).
    QProcess loader;
    loader.setProcessChannelMode(QProcess::ForwardedChannels);
    loader.start(app.applicationFilePath(), {QStringLiteral("--load")});
    loader.waitForFinished(-1);
    return loader.exitStatus() == QProcess::NormalExit ? loader.exitCode() : 1;
}
