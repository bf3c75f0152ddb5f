#include "ui/settings/SLNamedImage.h"

#include "model/SLResourceImages.h"

#include <QFileInfo>

QString SLNamedImage::pathForName(const QString& name) {
    QString file = name;
    while (file.endsWith(QLatin1Char(' ')))
        file.chop(1);
    file.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (file.isEmpty() || file.contains(QLatin1Char('/')))
        return {};
    const QString path = SLResourceImages::resourcePrefix() + file + QStringLiteral(".svg");
    return QFileInfo::exists(path) ? path : QString();
}

QIcon SLNamedImage::iconNamed(const QString& name) {
    const QString path = pathForName(name);
    return path.isEmpty() ? QIcon() : QIcon(path);
}
