#include "ZipWriter.h"

#include <QFile>

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

bool writeZip(const QString& path, const std::vector<ZipTestEntry>& entries) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        return false;
    bool ok = true;
    for (const ZipTestEntry& entry : entries) {
        zip_fileinfo info{};
        const QByteArray name = entry.name.toUtf8();
        const bool raw = entry.declaredSize >= 0;
        unsigned long madeBy = 0;
        if (entry.symlink) {
            info.external_fa = static_cast<uLong>(S_IFLNK | 0777) << 16;
            madeBy = (3u << 8) | 20;
        }
        ok = ok && zipOpenNewFileInZip4_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           raw ? 0 : Z_DEFLATED, raw ? 0 : Z_DEFAULT_COMPRESSION, raw ? 1 : 0,
                                           -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeBy,
                                           1u << 11, 1) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, entry.data.constData(),
                                       static_cast<unsigned>(entry.data.size())) == ZIP_OK;
        if (raw)
            ok = ok && zipCloseFileInZipRaw64(zip, static_cast<ZPOS64_T>(entry.declaredSize), 0) == ZIP_OK;
        else
            ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
