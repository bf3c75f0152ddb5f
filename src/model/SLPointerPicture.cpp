#include "model/SLPointerPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

bool withinSides(const QSize& size) {
    return size.width() <= SLPointerPicture::kMaximumSide && size.height() <= SLPointerPicture::kMaximumSide;
}

} // namespace

SLPointerPicture::Refusal SLPointerPicture::check(const QString& path) {
    const QFileInfo info(path);
    // Only a regular file is opened: a FIFO would block, a folder is no picture.
    if (!info.isFile())
        return Refusal::Unreadable;
    if (info.size() > kMaximumFileBytes)
        return Refusal::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refusal::Unreadable;
    file.close();
    // The format comes from the content, not the name.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return Refusal::NotPicture;
    if (!withinSides(reader.size()))
        return Refusal::TooLarge;
    const QImage image = reader.read();
    if (image.isNull())
        return Refusal::NotPicture;
    return withinSides(image.size()) ? Refusal::None : Refusal::TooLarge;
}

bool SLPointerPicture::looksLikePicture(const QString& path) {
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}
