#include "model/SLPlistManager.h"

#include "log/UTLog.h"
#include "model/SLFilePathManager.h"
#include "model/SLPointerPicture.h"
#include "model/SLPointerStyle.h"
#include "model/SLPropertyList.h"
#include "model/SLPropertyListDepth.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString kDeviceStatusKey = QStringLiteral("Device_Status");
const QString kPointerStyleKey = QStringLiteral("Pointer_Style");
const QString kIdKey = QStringLiteral("_id");
const QString kSerialIdKey = QStringLiteral("serial_id");
const QString kTagKey = QStringLiteral("tag");
const QString kImageNameKey = QStringLiteral("image_name");

// A table is only a table when the file holds an array there.
std::optional<QVariantList> tableAt(const QVariantMap& dict, const QString& key) {
    const QVariant value = dict.value(key);
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return value.toList();
}

uint64_t nextIdentifier(const QVariantList& table) {
    uint64_t largest = 0;
    for (const QVariant& record : table)
        largest = std::max(largest, SLPropertyList::unsignedValue(record.toMap().value(kIdKey)));
    return largest + 1;
}

bool isRecord(const QVariant& value) {
    return value.typeId() == QMetaType::QVariantMap;
}

bool hasSerialID(const QVariant& record, const QString& serialID) {
    const QVariant value = record.toMap().value(kSerialIdKey);
    return SLPropertyList::isString(value) && value.toString() == serialID;
}

} // namespace

SLPlistManager& SLPlistManager::sharedInstance() {
    static SLPlistManager instance;
    return instance;
}

QString SLPlistManager::defaultSettingsPath() {
    return QStringLiteral(":/stagelume/NativeDeviceSetting.plist");
}

SLPlistManager::SLPlistManager(const QString& defaultSettingsPath, SLAtomicFileWriter writer)
    : writer_(std::move(writer)) {
    if (!openUserFile(defaultSettingsPath))
        return;
    adoptStrayImages();
}

std::optional<QString> SLPlistManager::userFilePath() const {
    return SLFilePathManager::filePath(QStringLiteral("DeviceSetting"), QStringLiteral("plist"));
}

bool SLPlistManager::copyDefaults(const QString& defaultSettingsPath, const QString& path) {
    QFile defaults(defaultSettingsPath);
    if (!defaults.open(QIODevice::ReadOnly)) {
        UTLogAlert("%@", QStringLiteral("%1: %2").arg(defaultSettingsPath, defaults.errorString()));
        return false;
    }
    QString error;
    if (!writer_.write(path, defaults.readAll(), &error)) {
        UTLogAlert("%@", error);
        return false;
    }
    return true;
}

bool SLPlistManager::openUserFile(const QString& defaultSettingsPath) {
    const std::optional<QString> path = userFilePath();
    if (!path) {
        UTLogAlert("%@", "The documents folder is not available; settings cannot be stored.");
        return false;
    }
    if (!QFileInfo::exists(*path) && !copyDefaults(defaultSettingsPath, *path))
        return false;
    // Opening a FIFO would block the start-up for ever; whatever is not a file goes aside too.
    if (!QFileInfo(*path).isFile())
        return replaceDamagedFile(*path, defaultSettingsPath, QStringLiteral("not a file"));
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable is not damaged: the file is left alone and nothing is stored this run.
        UTLogAlert("%@", QStringLiteral("%1: %2").arg(*path, file.errorString()));
        setDeviceSettingDict(std::nullopt);
        return true;
    }
    const QByteArray bytes = file.readAll();
    const std::optional<QVariant> root = SLPropertyList::fromData(bytes);
    if (root && root->typeId() == QMetaType::QVariantMap) {
        setDeviceSettingDict(root->toMap());
        return true;
    }
    const QString reason =
        root              ? QStringLiteral("not a dictionary")
        : bytes.isEmpty() ? QStringLiteral("empty")
        : !SLPropertyListDepth::withinDepth(bytes)
            ? QStringLiteral("nested more than %1 levels deep").arg(SLPropertyListDepth::kMaximumDepth)
            : QStringLiteral("not a property list");
    return replaceDamagedFile(*path, defaultSettingsPath, reason);
}

std::optional<QString> SLPlistManager::movedAside(const QString& path) {
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1; attempt < 100; ++attempt) {
        const QString name =
            QStringLiteral("%1.damaged-%2%3.%4")
                .arg(info.completeBaseName(), stamp,
                     attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt), info.suffix());
        const QString aside = info.dir().filePath(name);
        // rename() would replace an earlier copy put aside in the same second.
        if (QFileInfo::exists(aside))
            continue;
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
            return std::nullopt;
        return aside;
    }
    return std::nullopt;
}

bool SLPlistManager::replaceDamagedFile(const QString& path, const QString& defaultSettingsPath,
                                        const QString& reason) {
    setDeviceSettingDict(std::nullopt);
    const std::optional<QString> aside = movedAside(path);
    if (!aside) {
        UTLogAlert("%@ is %@ and cannot be moved aside (%@); settings are not stored this run.", path, reason,
                   QString::fromLocal8Bit(std::strerror(errno)));
        return true;
    }
    if (!copyDefaults(defaultSettingsPath, path))
        return false;
    const std::optional<QVariant> defaults = SLPropertyList::readFile(path);
    if (defaults && defaults->typeId() == QMetaType::QVariantMap)
        setDeviceSettingDict(defaults->toMap());
    UTLogAlert("%@ is %@: kept as %@; starting from the default settings.", path, reason, *aside);
    return true;
}

// An earlier version adopted every file of the folder, the app's own configuration files among
// them; their styles go (the files stay), so that no Delete of a tile can remove them.
void SLPlistManager::dropStylesOfNonPictures(const QString& folder) {
    if (!pointerStyleTable_)
        return;
    QVariantList kept;
    for (const QVariant& record : *pointerStyleTable_) {
        const QVariantMap fields = record.toMap();
        const QVariant name = fields.value(kImageNameKey);
        const bool userStyle =
            SLPropertyList::unsignedValue(fields.value(kTagKey)) == SLPointerStyle::UserImage;
        if (userStyle && SLPropertyList::isString(name) &&
            SLFilePathManager::holdsRegularFile(name.toString()) &&
            !SLPointerPicture::looksLikePicture(QDir(folder).filePath(name.toString()))) {
            UTLogAlert("%@ is not a picture: its pointer style is removed, the file stays.",
                       QDir(folder).filePath(name.toString()));
            continue;
        }
        kept.append(record);
    }
    if (kept.size() != pointerStyleTable_->size())
        updateToWholeData(kept, kPointerStyleKey);
}

void SLPlistManager::adoptStrayImages() {
    const std::optional<QString> folder = SLFilePathManager::documentPath();
    if (!folder)
        return;
    dropStylesOfNonPictures(*folder);
    const QFileInfoList entries = QDir(*folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // Hidden entries (".DS_Store", a desktop's ".directory", a crashed save's leftover) are
        // never pictures the user added.
        const QString suffix = entry.suffix();
        if (suffix == QLatin1String("db") || suffix == QLatin1String("plist") ||
            entry.fileName().startsWith(QLatin1Char('.')) ||
            !SLFilePathManager::holdsRegularFile(entry.fileName()))
            continue;
        const QVariantList styles = pointerStyleTable_.value_or(QVariantList());
        const bool named = std::any_of(styles.cbegin(), styles.cend(), [&](const QVariant& record) {
            const QVariant name = record.toMap().value(kImageNameKey);
            return SLPropertyList::isString(name) && name.toString() == entry.fileName();
        });
        // The folder holds the app's own files too (receiver ids, calibration, role table): only
        // what would pass the open panel's check becomes a style.
        if (!named && SLPointerPicture::check(entry.filePath()) == SLPointerPicture::Refusal::None)
            addPointerStyle(entry.fileName());
    }
}

void SLPlistManager::setDeviceSettingDict(const std::optional<QVariantMap>& dict) {
    deviceSettingDict_ = dict;
    deviceTable_ = dict ? tableAt(*dict, kDeviceStatusKey) : std::nullopt;
    pointerStyleTable_ = dict ? tableAt(*dict, kPointerStyleKey) : std::nullopt;
}

QList<QVariantMap> SLPlistManager::devicesMatching(const QStringList& serialIDs, bool contained) const {
    QList<QVariantMap> found;
    if (!deviceTable_)
        return found;
    for (const QVariant& record : *deviceTable_) {
        if (!isRecord(record))
            continue;
        const QVariant serial = record.toMap().value(kSerialIdKey);
        const bool in = SLPropertyList::isString(serial) && serialIDs.contains(serial.toString());
        if (in == contained)
            found.append(record.toMap());
    }
    return found;
}

QList<QVariantMap> SLPlistManager::queryDevices(const QStringList& serialIDs) const {
    return devicesMatching(serialIDs, true);
}

QList<QVariantMap> SLPlistManager::queryDevicesNotContains(const QStringList& serialIDs) const {
    return devicesMatching(serialIDs, false);
}

void SLPlistManager::insertOrUpdateDeviceSerialID(const QString& serialID,
                                                  const std::optional<QVariantMap>& statement) {
    if (!deviceTable_) {
        updateToWholeData(QVariant(), kDeviceStatusKey);
        return;
    }
    QVariantList table = *deviceTable_;
    const auto existing = std::find_if(table.begin(), table.end(), [&](const QVariant& record) {
        return isRecord(record) && hasSerialID(record, serialID);
    });
    if (existing != table.end()) {
        QVariantMap record = existing->toMap();
        if (statement) {
            for (auto it = statement->cbegin(); it != statement->cend(); ++it)
                record.insert(it.key(), it.value());
        }
        *existing = record;
    } else {
        QVariantMap record = statement.value_or(QVariantMap());
        record.insert(kIdKey, QVariant::fromValue<qulonglong>(nextIdentifier(table)));
        record.insert(kSerialIdKey, serialID);
        table.append(record);
    }
    updateToWholeData(table, kDeviceStatusKey);
}

void SLPlistManager::removeDeviceID(const QString& serialID) {
    if (!deviceTable_) {
        updateToWholeData(QVariant(), kDeviceStatusKey);
        return;
    }
    QVariantList table = *deviceTable_;
    const auto first = std::find_if(table.begin(), table.end(), [&](const QVariant& record) {
        return isRecord(record) && hasSerialID(record, serialID);
    });
    if (first != table.end())
        table.erase(first);
    updateToWholeData(table, kDeviceStatusKey);
}

QList<QVariantMap> SLPlistManager::queryAllPointerStyle() {
    QList<QVariantMap> sorted;
    if (!pointerStyleTable_)
        return sorted;
    QVariantList table = *pointerStyleTable_;
    std::stable_sort(table.begin(), table.end(), [](const QVariant& a, const QVariant& b) {
        const QVariantMap left = a.toMap();
        const QVariantMap right = b.toMap();
        const uint64_t leftTag = SLPropertyList::unsignedValue(left.value(kTagKey));
        const uint64_t rightTag = SLPropertyList::unsignedValue(right.value(kTagKey));
        if (leftTag != rightTag)
            return leftTag < rightTag;
        return SLPropertyList::unsignedValue(left.value(kIdKey)) <
               SLPropertyList::unsignedValue(right.value(kIdKey));
    });
    pointerStyleTable_ = table;
    for (const QVariant& record : table) {
        if (isRecord(record))
            sorted.append(record.toMap());
    }
    return sorted;
}

void SLPlistManager::addPointerStyle(const QString& imageName) {
    if (!pointerStyleTable_) {
        updateToWholeData(QVariant(), kPointerStyleKey);
        return;
    }
    QVariantList table = *pointerStyleTable_;
    QVariantMap record;
    record.insert(kIdKey, QVariant::fromValue<qulonglong>(nextIdentifier(table)));
    record.insert(kImageNameKey, imageName);
    record.insert(kTagKey, QVariant::fromValue<qulonglong>(1));
    table.append(record);
    updateToWholeData(table, kPointerStyleKey);
}

void SLPlistManager::removePointerStyle(uint64_t identifier) {
    if (!pointerStyleTable_) {
        updateToWholeData(QVariant(), kPointerStyleKey);
        return;
    }
    QVariantList table = *pointerStyleTable_;
    const auto first = std::find_if(table.begin(), table.end(), [&](const QVariant& record) {
        const QVariant id = record.toMap().value(kIdKey);
        return isRecord(record) && SLPropertyList::isNumber(id) &&
               SLPropertyList::unsignedValue(id) == identifier;
    });
    if (first != table.end())
        table.erase(first);
    updateToWholeData(table, kPointerStyleKey);
}

void SLPlistManager::updateToWholeData(const QVariant& value, const QString& key) {
    if (!value.isValid() && key.isNull()) {
        UTLogWarn("nil value to update.");
        return;
    }
    if (!value.isValid()) {
        UTLogWarn("nil value to update at key %@", key);
        return;
    }
    if (key.isNull()) {
        UTLogWarn("update value %@ to nil key", SLPropertyList::description(value));
        return;
    }
    const std::optional<QString> path = userFilePath();
    if (!deviceSettingDict_ || !path)
        return;
    QVariantMap root = *deviceSettingDict_;
    root.insert(key, value);
    const QByteArray xml = SLPropertyList::xmlData(root);
    if (xml.isEmpty()) {
        UTLogWarn("update value %@ cannot be written as a property list", SLPropertyList::description(value));
        return;
    }
    QString error;
    if (!writer_.write(*path, xml, &error)) {
        // The file keeps its last good contents; the change stays here and goes out with the next save.
        UTLogAlert("Settings not saved (%@); they are kept and saved again at the next change.", error);
        setDeviceSettingDict(root);
        return;
    }
    const std::optional<QVariant> reread = SLPropertyList::readFile(*path);
    setDeviceSettingDict(reread && reread->typeId() == QMetaType::QVariantMap ? reread->toMap() : root);
}
