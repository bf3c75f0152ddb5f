// The string table parser on arbitrary bytes, whole and row by row.
#include "localization/SLCSVParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SLCSVParser::Table table = SLCSVParser::parseCSVData(bytes);
    for (auto row = table.cbegin(); row != table.cend(); ++row)
        (void)row.value().size();
    for (const QString& row : QString::fromUtf8(bytes).split(QStringLiteral("\r\n")))
        (void)SLCSVParser::fieldsOfRow(row);
    return 0;
}
