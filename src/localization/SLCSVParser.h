#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Reads the string table: rows end in "\r\n", the first field is the key, the rest are the texts
// in the header's column order; a key's last row wins.
class SLCSVParser {
  public:
    using Table = QHash<QString, QStringList>;

    // The table compiled into the application; empty when it cannot be read.
    static Table parseCSV();
    static Table parseCSVFile(const QString& path);
    // Empty when the bytes are not UTF-8.
    static Table parseCSVData(const QByteArray& data);
    // The fields of one row (without its "\r\n").
    static QStringList fieldsOfRow(const QString& row);

    static QString resourcePath() { return QStringLiteral(":/stagelume/LocalizedString.csv"); }

  private:
    static QStringList quotedFields(QStringView row);
};
