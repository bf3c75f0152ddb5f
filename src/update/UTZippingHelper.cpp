#include "update/UTZippingHelper.h"

#include "log/UTLog.h"
#include "platform/zip/ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace {
bool removeAny(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

QString refusalForArchive(const ZipReader& zip, const UTZippingHelper::Limits& limits) {
    if (zip.entries().size() > limits.maxEntries)
        return QStringLiteral("more than %1 entries").arg(limits.maxEntries);
    uint64_t total = 0;
    for (const ZipReader::Entry& entry : zip.entries()) {
        if (entry.isSymlink)
            return QStringLiteral("the entry %1 is a symbolic link").arg(entry.name);
        if (const QString why = UTZippingHelper::refusalForEntryName(entry.name); !why.isEmpty())
            return why;
        total += entry.uncompressedSize;
        if (total > limits.maxTotalBytes)
            return QStringLiteral("it would unpack to more than %1 bytes").arg(limits.maxTotalBytes);
    }
    return {};
}

bool writeEntry(ZipReader& zip, size_t index, const QString& path, uint64_t& budget) {
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return zip.extract(index, [&](const char* data, size_t size) {
        if (size > budget)
            return false;
        budget -= size;
        return file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
    });
}
} // namespace

QString UTZippingHelper::refusalForEntryName(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("an entry has no name");
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() > 1 && name[1] == QLatin1Char(':')))
        return QStringLiteral("the entry %1 has an absolute path").arg(name);
    for (const QString& part :
         QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return QStringLiteral("the entry %1 leads out of the folder").arg(name);
    if (name.contains(QChar(0)))
        return QStringLiteral("an entry's name holds a NUL");
    return {};
}

bool UTZippingHelper::unzip(const QString& archivePath, const QString& target) {
    return unzip(archivePath, target, Limits());
}

bool UTZippingHelper::unzip(const QString& archivePath, const QString& target, Limits limits) {
    if (!QFileInfo::exists(archivePath)) {
        qWarning("Zip file is not exists at %s", qUtf8Printable(archivePath));
        return false;
    }
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
        removeAny(target);
    std::unique_ptr<ZipReader> zip = ZipReader::open(archivePath);
    if (!zip) {
        UTLogAlert("Cannot open the archive %@", archivePath);
        return false;
    }
    if (const QString why = refusalForArchive(*zip, limits); !why.isEmpty()) {
        UTLogAlert("Archive %@ refused: %@", archivePath, why);
        return false;
    }
    uint64_t budget = limits.maxTotalBytes;
    const QDir into(target);
    bool ok = QDir().mkpath(target);
    for (size_t i = 0; ok && i < zip->entries().size(); ++i) {
        const ZipReader::Entry& entry = zip->entries()[i];
        const QString path = into.filePath(entry.name);
        ok = entry.isDirectory ? QDir().mkpath(path) : writeEntry(*zip, i, path, budget);
        if (!ok)
            UTLogAlert("Cannot unpack %@ from %@", entry.name, archivePath);
    }
    if (!ok) {
        // Half an archive is not handed over.
        removeAny(target);
        return false;
    }
    zip.reset();
    QFile::remove(archivePath);
    return true;
}
