#include "localization/SLCSVParser.h"

#include "log/UTLog.h"

#include <QFile>
#include <QStringDecoder>

SLCSVParser::Table SLCSVParser::parseCSV() {
    return parseCSVFile(resourcePath());
}

SLCSVParser::Table SLCSVParser::parseCSVFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        UTLogAlert("Cannot read the string table %@: %@", path, file.errorString());
        return {};
    }
    return parseCSVData(file.readAll());
}

SLCSVParser::Table SLCSVParser::parseCSVData(const QByteArray& data) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(data);
    if (decoder.hasError()) {
        UTLogAlert("The string table is not UTF-8 text");
        return {};
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Table table;
    for (const QString& row : text.split(QStringLiteral("\r\n"))) {
        if (row.isEmpty())
            continue;
        QStringList fields = fieldsOfRow(row);
        const QString key = fields.takeFirst();
        table.insert(key, fields);
    }
    return table;
}

QStringList SLCSVParser::fieldsOfRow(const QString& row) {
    if (!row.contains(QLatin1Char('"')))
        return row.split(QLatin1Char(','));
    return quotedFields(row);
}

// Quoted mode: a field is either the text between a pair of quotes or the text up to the next
// comma; one comma after a field is dropped. A quote left open takes the rest of the row.
QStringList SLCSVParser::quotedFields(QStringView rest) {
    QStringList fields;
    while (!rest.isEmpty()) {
        if (rest.startsWith(QLatin1Char('"'))) {
            rest = rest.mid(1);
            const qsizetype closing = rest.indexOf(QLatin1Char('"'));
            const qsizetype length = closing < 0 ? rest.size() : closing;
            fields.append(rest.left(length).toString());
            rest = rest.mid(closing < 0 ? length : length + 1);
        } else {
            const qsizetype comma = rest.indexOf(QLatin1Char(','));
            const qsizetype length = comma < 0 ? rest.size() : comma;
            fields.append(rest.left(length).toString());
            rest = rest.mid(length);
        }
        if (rest.startsWith(QLatin1Char(',')))
            rest = rest.mid(1);
    }
    return fields;
}
