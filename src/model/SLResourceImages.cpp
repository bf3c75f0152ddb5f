#include "model/SLResourceImages.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QImage renderSvg(const QString& path) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const int side = SLResourceImages::kRenderedPixels;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

} // namespace

QImage SLResourceImages::imageNamed(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QString png = resourcePrefix() + name + QStringLiteral(".png");
    if (QFileInfo::exists(png))
        return QImage(png);
    const QString svg = resourcePrefix() + name + QStringLiteral(".svg");
    if (QFileInfo::exists(svg))
        return renderSvg(svg);
    return {};
}
