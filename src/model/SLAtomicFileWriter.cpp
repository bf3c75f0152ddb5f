#include "model/SLAtomicFileWriter.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(QString* error, const QString& what) {
    if (error != nullptr)
        *error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool writeAll(int fd, const QByteArray& data) {
    const char* bytes = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, bytes, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        left -= written;
    }
    return true;
}

mode_t modeForNewFile(const QByteArray& target) {
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a path leads to through any symbolic links, or nothing for a loop of links. A link is
// kept: users who keep their dotfiles in a repository link them here.
std::optional<QString> throughLinks(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        // Absolute, a relative target taken from the link's folder; it need not exist yet.
        current = info.symLinkTarget();
    }
    errno = ELOOP;
    return std::nullopt;
}

// Makes the rename itself durable.
void syncDirectory(const QByteArray& directory) {
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void SLAtomicFileWriter::reach(Step step) const {
    if (observer_)
        observer_(step);
}

bool SLAtomicFileWriter::write(const QString& path, const QByteArray& data, QString* error) const {
    const std::optional<QString> resolved = throughLinks(path);
    if (!resolved)
        return fail(error, QStringLiteral("cannot follow the links of %1").arg(path));
    const QFileInfo info(*resolved);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray directory = QFile::encodeName(info.absolutePath());
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QByteArray temporary =
        directory + "/." + QFile::encodeName(info.completeBaseName()) + ".XXXXXX" + QFile::encodeName(suffix);
    const int fd = ::mkstemps(temporary.data(), static_cast<int>(QFile::encodeName(suffix).size()));
    if (fd < 0)
        return fail(error, QStringLiteral("cannot create a temporary file beside %1").arg(path));
    reach(Step::TemporaryCreated);
    const bool written = writeAll(fd, data) && ::fchmod(fd, modeForNewFile(target)) == 0;
    reach(Step::DataWritten);
    const bool synced = written && ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) {
        const bool result = fail(error, QStringLiteral("cannot write %1").arg(path));
        ::unlink(temporary.constData());
        return result;
    }
    reach(Step::DataSynced);
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const bool result = fail(error, QStringLiteral("cannot replace %1").arg(path));
        ::unlink(temporary.constData());
        return result;
    }
    reach(Step::Renamed);
    syncDirectory(directory);
    return true;
}
