#pragma once

#include <QIcon>
#include <QString>

// The settings window's pictures by the names the pages use ("ba25", "Start Stop",
// "Highlighter "): SVG files among the application's resources. A name's blanks become
// underscores and trailing blanks are dropped, so every picture has a plain file name.
class SLNamedImage {
  public:
    // The resource path of the picture; empty when there is none.
    static QString pathForName(const QString& name);
    // The picture, or a null icon when there is none (the view then shows an empty area).
    static QIcon iconNamed(const QString& name);
};
