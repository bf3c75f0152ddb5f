#pragma once

#include "model/SLAtomicFileWriter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>

// The settings file "DeviceSetting.plist" in the documents folder: a device table and a
// pointer-style table, both arrays of dictionaries. Every change rewrites the whole file and reads
// it back, so memory equals the file; when a save fails, memory keeps the change and the next save
// writes it. Records handed out are copies. Main thread only.
class SLPlistManager {
  public:
    static SLPlistManager& sharedInstance();
    // The default settings shipped with the application.
    static QString defaultSettingsPath();

    // Opens the user file, copying defaultSettingsPath there at first start, and adopts stray
    // pictures of the documents folder as styles of the user's own; other files are never styles.
    explicit SLPlistManager(const QString& defaultSettingsPath = SLPlistManager::defaultSettingsPath(),
                            SLAtomicFileWriter writer = SLAtomicFileWriter());
    SLPlistManager(const SLPlistManager&) = delete;
    SLPlistManager& operator=(const SLPlistManager&) = delete;

    // The root dictionary as last read (or as kept after a failed save); nothing when the file
    // could not be read.
    const std::optional<QVariantMap>& deviceSettingDict() const { return deviceSettingDict_; }
    void setDeviceSettingDict(const std::optional<QVariantMap>& dict);

    QList<QVariantMap> queryDevices(const QStringList& serialIDs) const;
    QList<QVariantMap> queryDevicesNotContains(const QStringList& serialIDs) const;
    // A statement of nothing inserts a bare record, or leaves an existing one as it is.
    void insertOrUpdateDeviceSerialID(const QString& serialID, const std::optional<QVariantMap>& statement);
    void removeDeviceID(const QString& serialID);

    // Sorted by "tag", then "_id"; the sorted order also becomes the table in memory.
    QList<QVariantMap> queryAllPointerStyle();
    void addPointerStyle(const QString& imageName);
    void removePointerStyle(uint64_t identifier);

    // Replaces one top-level entry and saves. An invalid value or a null key counts as missing.
    void updateToWholeData(const QVariant& value, const QString& key);

  private:
    bool openUserFile(const QString& defaultSettingsPath);
    bool copyDefaults(const QString& defaultSettingsPath, const QString& path);
    // A file that is not a settings dictionary is renamed to "<name>.damaged-<local time>.<ext>"
    // beside itself, bytes intact, and the defaults take its place.
    bool replaceDamagedFile(const QString& path, const QString& defaultSettingsPath, const QString& reason);
    static std::optional<QString> movedAside(const QString& path);
    void adoptStrayImages();
    void dropStylesOfNonPictures(const QString& folder);
    QList<QVariantMap> devicesMatching(const QStringList& serialIDs, bool contained) const;
    std::optional<QString> userFilePath() const;

    SLAtomicFileWriter writer_;
    std::optional<QVariantMap> deviceSettingDict_;
    std::optional<QVariantList> deviceTable_;
    std::optional<QVariantList> pointerStyleTable_;
};
