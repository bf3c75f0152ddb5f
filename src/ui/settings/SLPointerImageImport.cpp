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
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return Refusal::Unreadable;
    file.close();
    // The format comes from the content, not the name.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return Refusal::NotPicture;
    const QSize size = reader.size();
    if (size.width() > kMaximumSide || size.height() > kMaximumSide)
        return Refusal::TooLarge;
    const QImage image = reader.read();
    if (image.isNull())
        return Refusal::NotPicture;
    if (image.width() > kMaximumSide || image.height() > kMaximumSide)
        return Refusal::TooLarge;
    return Refusal::None;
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
