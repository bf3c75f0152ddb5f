#include "model/SLPropertyList.h"

#include "model/SLPropertyListDepth.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QStringList>
#include <QTimeZone>

#include <cstring>

#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {

// Seconds between the Unix epoch and the property-list epoch (2001-01-01 UTC).
constexpr qint64 kPlistEpochOffset = 978307200;

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

QVariant toVariant(plist_t node);

QVariant dictToVariant(plist_t node) {
    QVariantMap map;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter, &key, &item);
        if (key == nullptr)
            break;
        map.insert(QString::fromUtf8(key), toVariant(item));
        free(key);
    }
    free(iter);
    return map;
}

QVariant arrayToVariant(plist_t node) {
    QVariantList list;
    const uint32_t count = plist_array_get_size(node);
    for (uint32_t i = 0; i < count; ++i)
        list.append(toVariant(plist_array_get_item(node, i)));
    return list;
}

QVariant stringToVariant(plist_t node) {
    if (plist_get_node_type(node) == PLIST_STRING) {
        // A string may hold a zero character, on which libplist's copying getter asserts and ends
        // the program. It ends the text, as it does in keys and binary files, where libplist
        // itself stops there.
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return QString::fromUtf8(text, text != nullptr ? static_cast<qsizetype>(strnlen(text, length)) : 0);
    }
    char* text = nullptr;
    plist_get_key_val(node, &text);
    const QString result = QString::fromUtf8(text);
    free(text);
    return result;
}

// Whether libplist reads an integer above the signed range as a negative number of the file
// ("-1") or an unsigned one ("18446744073709551615"): its writer tells them apart, its API does not.
bool isWrittenNegative(plist_t node) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    const bool negative =
        xml != nullptr && QByteArray(xml, static_cast<qsizetype>(length)).contains("<integer>-");
    plist_to_xml_free(xml);
    return negative;
}

QVariant scalarToVariant(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // A negative number stays one, so that writing the file again keeps what it said.
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) && isWrittenNegative(node))
            return QVariant::fromValue<qlonglong>(static_cast<qlonglong>(value));
        return QVariant::fromValue<qulonglong>(value);
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return QVariant::fromValue<qulonglong>(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        const QByteArray result(bytes, static_cast<qsizetype>(length));
        free(bytes);
        return result;
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        const qint64 ms = (kPlistEpochOffset + sec) * 1000 + usec / 1000;
        return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    }
    default:
        return {};
    }
}

// A key of a binary file may hold a zero character, on which libplist's key getter asserts and
// ends the program; read back from its XML form, a key ends at the zero. Takes the node.
plist_t throughXml(plist_t root) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    plist_t parsed = nullptr;
    if (xml != nullptr)
        plist_from_xml(xml, length, &parsed);
    plist_to_xml_free(xml);
    return parsed;
}

QVariant toVariant(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_DICT:
        return dictToVariant(node);
    case PLIST_ARRAY:
        return arrayToVariant(node);
    case PLIST_STRING:
    case PLIST_KEY:
        return stringToVariant(node);
    default:
        return scalarToVariant(node);
    }
}

// libplist's public API has no way to mark an integer as unsigned, and its XML writer prints an
// unmarked one above the signed range as negative. Its XML reader marks such a number as unsigned
// (and the writer then prints it so), so those few values are made by reading them.
plist_t unsignedNode(uint64_t value) {
    if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return plist_new_uint(value);
    const std::string xml = "<plist version=\"1.0\"><integer>" + std::to_string(value) + "</integer></plist>";
    plist_t node = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &node);
    return node != nullptr ? node : plist_new_uint(value);
}

plist_t fromVariant(const QVariant& value);

plist_t dictFromVariant(const QVariantMap& map) {
    plist_t dict = plist_new_dict();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        plist_t item = fromVariant(it.value());
        if (item == nullptr) {
            plist_free(dict);
            return nullptr;
        }
        plist_dict_set_item(dict, it.key().toUtf8().constData(), item);
    }
    return dict;
}

plist_t arrayFromVariant(const QVariantList& list) {
    plist_t array = plist_new_array();
    for (const QVariant& element : list) {
        plist_t item = fromVariant(element);
        if (item == nullptr) {
            plist_free(array);
            return nullptr;
        }
        plist_array_append_item(array, item);
    }
    return array;
}

plist_t dateFromVariant(const QDateTime& date) {
    const qint64 ms = date.toMSecsSinceEpoch() - kPlistEpochOffset * 1000;
    const qint64 sec = static_cast<qint64>(std::floor(static_cast<double>(ms) / 1000.0));
    return plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>((ms - sec * 1000) * 1000));
}

plist_t fromVariant(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return dictFromVariant(value.toMap());
    case QMetaType::QVariantList:
        return arrayFromVariant(value.toList());
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
        // Negative numbers keep their two's-complement bits; the XML writer prints them signed.
        return plist_new_uint(static_cast<uint64_t>(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return unsignedNode(value.toULongLong());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size()));
    }
    case QMetaType::QDateTime:
        return dateFromVariant(value.toDateTime());
    default:
        return nullptr;
    }
}

} // namespace

std::optional<QVariant> SLPropertyList::fromData(const QByteArray& data) {
    // The parsers recurse once per level: a deeper list is refused before they see it.
    if (data.isEmpty() || !SLPropertyListDepth::withinDepth(data))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(data.constData(), static_cast<uint32_t>(data.size()), &root);
    if (root != nullptr && plist_is_binary(data.constData(), static_cast<uint32_t>(data.size())) != 0)
        root = throughXml(root);
    if (root == nullptr)
        return std::nullopt;
    const PlistPtr owner(root);
    return toVariant(root);
}

std::optional<QVariant> SLPropertyList::readFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error != nullptr)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    std::optional<QVariant> value = fromData(file.readAll());
    if (!value && error != nullptr)
        *error = QStringLiteral("%1: not a property list").arg(path);
    return value;
}

QByteArray SLPropertyList::xmlData(const QVariant& value) {
    plist_t root = fromVariant(value);
    if (root == nullptr)
        return {};
    const PlistPtr owner(root);
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    const QByteArray result(xml, static_cast<qsizetype>(length));
    plist_to_xml_free(xml);
    return result;
}

QString SLPropertyList::description(const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    return value.toString();
}

bool SLPropertyList::isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

uint64_t SLPropertyList::unsignedValue(const QVariant& value) {
    if (!isNumber(value))
        return 0;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double real = value.toDouble();
        if (!(real > 0))
            return 0;
        return real >= 18446744073709551615.0 ? UINT64_MAX : static_cast<uint64_t>(real);
    }
    return value.toULongLong();
}
