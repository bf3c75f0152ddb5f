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
    UTZippingHelper::unzip(path, target);
    const QFileInfo info(target);
    if (info.isFile())
        return launchThePKGAtPath(target, error);
    if (!info.isDir())
        return false;
    bool ok = true;
    QDirIterator walk(target, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString entry = walk.next();
        if (entry.endsWith(QLatin1String(kPackageSuffix)))
            ok = launchThePKGAtPath(entry, error) && ok;
    }
    return ok;
}

void SLPackageLauncher::handOver(const QString& path) {
    std::optional<QString> ignored;
    if (path.endsWith(QLatin1String(kArchiveSuffix)))
        unzipAndThenLaunchTheZipAtPath(path, &ignored);
    else if (path.endsWith(QLatin1String(kPackageSuffix)))
        launchThePKGAtPath(path, &ignored);
}
