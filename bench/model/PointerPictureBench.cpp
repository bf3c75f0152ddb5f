// Start-up with six large pictures of the user's own (5600 x 5600 PNG, as a phone's photo cropped
// square): the time to load the six styles and the peak memory of the process that loads them.
// Prints one table row; the loading runs in a child process so that making the files does not
// count.
#include "model/SLPointerStyle.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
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
    const long before = statusKilobytes("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    std::vector<SLPointerStyle> styles;
    for (int i = 0; i < kPictures; ++i)
        styles.emplace_back(
            QVariantMap{{QStringLiteral("_id"), QVariant::fromValue<qulonglong>(10 + i)},
                        {QStringLiteral("tag"), QVariant::fromValue<qulonglong>(1)},
                        {QStringLiteral("image_name"), QStringLiteral("bench_photo_%1").arg(i)}});
    const qint64 ms = timer.elapsed();
    const QSize size = styles.front().image().size();
    std::printf("%-34s %8lld ms %8ld MB %8ld MB   %dx%d\n", "six 5600x5600 PNG pictures",
                static_cast<long long>(ms), before / 1024, statusKilobytes("VmHWM:") / 1024, size.width(),
                size.height());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const QString folder = data.filePath(QStringLiteral("Stagelume for Varia Zodivozuz"));
    QDir().mkpath(folder);
    makePictures(folder);
    std::printf("%-34s %11s %11s %11s   %s\n", "case", "load time", "RSS before", "peak RSS", "kept size");
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        loadPictures();
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
