#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// Property lists in memory and on disk, on libplist. In memory a property list is a QVariant:
// dictionaries are QVariantMap, arrays QVariantList, integers qulonglong (qlonglong for negative ones), and
// strings, reals, booleans, data and dates their Qt types. Dictionaries are written with their keys sorted,
// so equal contents always give equal bytes.
class SLPropertyList {
  public:
    // Parses XML or binary property-list data; nothing when it is not a property list, or nests
    // deeper than SLPropertyListDepth::kMaximumDepth.
    static std::optional<QVariant> fromData(const QByteArray& data);
    // Reads and parses a file; nothing (and a reason in *error) when that fails.
    static std::optional<QVariant> readFile(const QString& path, QString* error = nullptr);
    // The XML form; empty when the value holds something a property list cannot.
    static QByteArray xmlData(const QVariant& value);

    // One line of text for log messages.
    static QString description(const QVariant& value);

    // Record fields as the model reads them: any number as an unsigned integer (0 otherwise),
    // strings only as strings.
    static uint64_t unsignedValue(const QVariant& value);
    static bool isNumber(const QVariant& value);
    static bool isString(const QVariant& value) { return value.typeId() == QMetaType::QString; }
};
