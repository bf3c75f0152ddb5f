#include "update/SLPackageLauncher.h"

#include "log/UTLog.h"
#include "platform/core/SLDetachedProcess.h"
#include "update/UTZippingHelper.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

bool refuse(const QString& message, std::optional<QString>* error) {
    UTLogAlert("%@", message);
    if (error)
        *error = message;
    return false;
}

} // namespace

bool SLPackageLauncher::launchThePKGAtPath(const QString& path, std::optional<QString>* error) {
    if (!path.endsWith(QLatin1String(kPackageSuffix)))
        return false;
    std::optional<std::string> message;
    // The path is one argument as it stands: no shell sees it, so no name can run anything.
    if (SLDetachedProcess::start(kOpenCommand, {QFile::encodeName(path).toStdString()}, &message))
        return true;
    const QString reason = QString::fromStdString(message.value_or(kOpenCommand));
    UTLogAlert("Cannot open %@: %@", path, reason);
    if (error)
        *error = QStringLiteral("%1 cannot be handed to the installer: %2").arg(path, reason);
    return false;
}

bool SLPackageLauncher::unzipAndThenLaunchTheZipAtPath(const QString& path, std::optional<QString>* error) {
    if (!path.endsWith(QLatin1String(kArchiveSuffix)))
        return false;
    const QString target =
        path.chopped(static_cast<qsizetype>(std::char_traits<char>::length(kArchiveSuffix)));
    // The helper has logged why; half an archive is never handed over.
    if (!UTZippingHelper::unzip(path, target))
        return refuse(QStringLiteral("The archive %1 cannot be unpacked.").arg(path), error);
    const QFileInfo info(target);
    if (info.isFile())
        return launchThePKGAtPath(target, error);
    bool ok = true;
    int packages = 0;
    QDirIterator walk(target, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString entry = walk.next();
        if (!entry.endsWith(QLatin1String(kPackageSuffix)))
            continue;
        ++packages;
        ok = launchThePKGAtPath(entry, error) && ok;
    }
    if (packages == 0)
        return refuse(QStringLiteral("The archive %1 holds no package.").arg(path), error);
    return ok;
}

bool SLPackageLauncher::handOver(const QString& path, std::optional<QString>* error) {
    if (path.endsWith(QLatin1String(kArchiveSuffix)))
        return unzipAndThenLaunchTheZipAtPath(path, error);
    if (path.endsWith(QLatin1String(kPackageSuffix)))
        return launchThePKGAtPath(path, error);
    return refuse(QStringLiteral("%1 is neither a package nor an archive.").arg(path), error);
}
