#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Writes test archives, good and hostile, with minizip.
struct ZipTestEntry {
    QString name;
    QByteArray data;
    bool symlink = false;      // a Unix symbolic link whose target is data
    int64_t declaredSize = -1; // stored raw with this uncompressed size instead of data's
};

bool writeZip(const QString& path, const std::vector<ZipTestEntry>& entries);
