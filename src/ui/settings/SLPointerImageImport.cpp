#include "ui/settings/SLPointerImageImport.h"

#include "log/UTLog.h"
#include "model/SLFilePathManager.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

QString SLPointerImageImport::nameFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
}

SLPointerImageImport::Refusal SLPointerImageImport::check(const QString& path) {
    return SLPointerPicture::check(path);
}

QString SLPointerImageImport::refusalMessageKey(Refusal refusal) {
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::Unreadable:
        return QStringLiteral("The file cannot be read.");
    case Refusal::NotPicture:
        return QStringLiteral("The file is not a picture.");
    case Refusal::TooLarge:
        return QStringLiteral("The picture is too large.");
    }
    return {};
}

std::optional<QString> SLPointerImageImport::copyToDocuments(const QString& source, const QString& name) {
    const std::optional<QString> target = SLFilePathManager::filePath(name);
    if (!target) {
        UTLogWarn("No documents folder for the picture %@", source);
        return std::nullopt;
    }
    if (QFileInfo::exists(*target)) {
        UTLogWarn("A picture named %@ exists already", *target);
        return std::nullopt;
    }
    if (!QFile::copy(source, *target)) {
        QFile::remove(*target);
        UTLogWarn("Cannot copy %@ to %@", source, *target);
        return std::nullopt;
    }
    return target;
}
