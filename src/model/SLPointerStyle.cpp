#include "model/SLPointerStyle.h"

#include "model/SLFilePathManager.h"
#include "model/SLPropertyList.h"
#include "model/SLResourceImages.h"

#include <QImageReader>

namespace {

QImage loadUserImage(const QString& imageName) {
    if (imageName.isEmpty())
        return {};
    // Only a regular file is opened: a FIFO there would block the start-up for ever.
    const std::optional<QString> path = SLFilePathManager::filePath(imageName);
    if (!path || !SLFilePathManager::holdsRegularFile(imageName))
        return {};
    // The user's pictures carry no extension; the reader recognises them by their contents.
    QImageReader reader(*path);
    reader.setAutoTransform(true);
    return reader.read();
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
