#include "model/SLFilePathManager.h"

#include "log/UTLog.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {
const QString kDocumentFolderName = QStringLiteral("Stagelume for Varia Zodivozuz");
const QString kDcdFolderName = QStringLiteral("dcd");
} // namespace

QString SLFilePathManager::applicationSupportPath() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

std::optional<QString> SLFilePathManager::directoryCreatedIfNeeded(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isDir()) {
        UTLogDebug("Need to create a document");
        if (!QDir().mkpath(path)) {
            UTLogWarn("Create fail.");
            return std::nullopt;
        }
    }
    return path;
}

std::optional<QString> SLFilePathManager::documentPath() {
    return directoryCreatedIfNeeded(documentFolderPath());
}

QString SLFilePathManager::documentFolderPath() {
    return applicationSupportPath() + QLatin1Char('/') + kDocumentFolderName;
}

std::optional<QString> SLFilePathManager::dcdDocumentPath() {
    const std::optional<QString> documents = documentPath();
    if (!documents)
        return std::nullopt;
    return directoryCreatedIfNeeded(*documents + QLatin1Char('/') + kDcdFolderName);
}

std::optional<QString> SLFilePathManager::filePath(const QString& name) {
    if (name.isEmpty())
        UTLogAlert("Not a valid file name");
    // A name comes from the settings file or a picture's name: it must stay inside the folder, so
    // that deleting a style can never remove a file elsewhere.
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String("..")) {
        UTLogAlert("Not a valid file name: %@", name);
        return std::nullopt;
    }
    const std::optional<QString> documents = documentPath();
    if (!documents)
        return std::nullopt;
    if (name.isEmpty())
        return documents;
    return *documents + QLatin1Char('/') + name;
}

std::optional<QString> SLFilePathManager::filePath(const QString& name, const QString& extension) {
    return filePath(name + QLatin1Char('.') + extension);
}

bool SLFilePathManager::holdsRegularFile(const QString& name) {
    const std::optional<QString> path = filePath(name);
    const std::optional<QString> folder = documentPath();
    if (!path || !folder || name.isEmpty())
        return false;
    const QFileInfo entry(*path);
    if (!entry.isSymLink())
        return entry.isFile();
    const QString target = entry.canonicalFilePath();
    const QString inside = QFileInfo(*folder).canonicalFilePath() + QLatin1Char('/');
    return !target.isEmpty() && target.startsWith(inside) && QFileInfo(target).isFile();
}

QString SLFilePathManager::generatedImageName() {
    return generatedImageName(QDateTime::currentDateTime(), QRandomGenerator::global()->bounded(9999));
}

QString SLFilePathManager::generatedImageName(const QDateTime& moment, int randomNumber) {
    const QString stamp = moment.toLocalTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    return stamp + QLatin1Char('_') + QStringLiteral("%1").arg(randomNumber, 4, 10, QLatin1Char(' '));
}
