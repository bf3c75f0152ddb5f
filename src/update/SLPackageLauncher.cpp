#include "update/SLPackageLauncher.h"

#include "log/UTLog.h"
#include "presentation/SLAppleScriptHelper.h"
#include "update/UTZippingHelper.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

std::string SLPackageLauncher::shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string SLPackageLauncher::scriptStringLiteral(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
        case '\\':
            literal += '\\';
            literal += c;
            break;
        case '\n':
            literal += "\\n";
            break;
        case '\r':
            literal += "\\r";
            break;
        case '\t':
            literal += "\\t";
            break;
        default:
            literal += c;
        }
    }
    return literal + "\"";
}

std::string SLPackageLauncher::openScriptForPath(const QString& path) {
    const std::string command =
        shellQuoted(kOpenCommand) + " " + shellQuoted(QFile::encodeName(path).toStdString());
    return "do shell script " + scriptStringLiteral(command);
}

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
    if (SLAppleScriptHelper::runProcess(openScriptForPath(path), &message))
        return true;
    UTLogAlert("Cannot open %@: %@", path, QString::fromStdString(message.value_or("")));
    if (message && error)
        *error = QString::fromStdString(*message);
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
