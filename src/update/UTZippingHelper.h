#pragma once

#include <QString>

#include <cstdint>

// Unpacks a downloaded archive into a folder of its own. An archive is refused as a whole, with
// nothing written, when an entry's name is absolute or climbs out with "..", when an entry is a
// symbolic link, or when it would unpack to too much; data that turns out larger than declared
// fails the extraction and removes what was written. Main thread only.
class UTZippingHelper {
  public:
    struct Limits {
        uint64_t maxTotalBytes = uint64_t{1} << 30;
        uint64_t maxEntries = 10'000;
    };

    UTZippingHelper() = delete;

    // Replaces target with the archive's content; true when every entry was written, and then
    // the archive is deleted.
    static bool unzip(const QString& archivePath, const QString& target);
    static bool unzip(const QString& archivePath, const QString& target, Limits limits);
    // Why an entry's name may not be unpacked, or an empty text when it may.
    static QString refusalForEntryName(const QString& name);
};
