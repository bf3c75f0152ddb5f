#include "model/SLPointerStyle.h"

#include "log/UTLog.h"
#include "model/SLFilePathManager.h"
#include "model/SLPropertyList.h"
#include "model/SLResourceImages.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// Why a picture is not drawn, logged once per load.
void refuse(const QString& path, const QString& reason) {
    UTLogAlert("The pointer picture %@ %@; the default style is drawn instead.", path, reason);
}

QImage loadUserImage(const QString& imageName) {
    if (imageName.isEmpty())
        return {};
    // Only a regular file is opened: a FIFO there would block the start-up for ever.
    const std::optional<QString> path = SLFilePathManager::filePath(imageName);
    if (!path || !SLFilePathManager::holdsRegularFile(imageName))
        return {};
    const qint64 bytes = QFileInfo(*path).size();
    if (bytes > SLPointerStyle::kMaximumFileBytes) {
        refuse(*path, QStringLiteral("is too large to be a pointer picture (%1 bytes)").arg(bytes));
        return {};
    }
    // The user's pictures carry no extension; the reader recognises them by their contents.
    QImageReader reader(*path);
    reader.setAutoTransform(true);
    // The header alone tells the size: a photograph is refused or decoded small, never whole.
    const QSize size = reader.size();
    if (size.isValid() &&
        static_cast<qint64>(size.width()) * size.height() > SLPointerStyle::kMaximumPixels) {
        refuse(*path, QStringLiteral("is too large to be a pointer picture (%1 x %2 pixels)")
                          .arg(size.width())
                          .arg(size.height()));
        return {};
    }
    const int side = SLPointerStyle::kMaximumDecodedSide;
    if (size.isValid() && (size.width() > side || size.height() > side))
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    if (image.isNull())
        refuse(*path, QStringLiteral("cannot be read (%1)").arg(reader.errorString()));
    return image;
}

} // namespace

SLPointerStyle::SLPointerStyle(const QVariantMap& styleDict)
    : id_(SLPropertyList::unsignedValue(styleDict.value(QStringLiteral("_id")))),
      pointerTag_(SLPropertyList::unsignedValue(styleDict.value(QStringLiteral("tag")))) {
    const QVariant name = styleDict.value(QStringLiteral("image_name"));
    imageName_ = SLPropertyList::isString(name) ? name.toString() : QString();
    image_ = pointerTag_ == UserImage ? loadUserImage(imageName_) : SLResourceImages::imageNamed(imageName_);
}

std::string SLPointerStyle::description() const {
    return QStringLiteral("<SLPointerStyle _id %1 tag %2 image %3>")
        .arg(id_)
        .arg(pointerTag_)
        .arg(imageName_)
        .toStdString();
}
