#include "platform/zip/ZipReader.h"

#include "log/UTLog.h"

#include <QFile>

#include <unzip.h>

#include <sys/stat.h>

namespace {
constexpr unsigned kMadeOnUnix = 3;
constexpr unsigned long kUtf8NamesFlag = 1u << 11;

ZipReader::Entry entryFrom(const unz_file_info64& info, const std::string& rawName) {
    ZipReader::Entry entry;
    entry.name =
        (info.flag & kUtf8NamesFlag) ? QString::fromStdString(rawName) : QString::fromLatin1(rawName);
    entry.uncompressedSize = info.uncompressed_size;
    entry.isDirectory = entry.name.endsWith(QLatin1Char('/'));
    const unsigned unixMode = static_cast<unsigned>(info.external_fa >> 16);
    entry.isSymlink = (info.version >> 8) == kMadeOnUnix && (unixMode & S_IFMT) == S_IFLNK;
    return entry;
}
} // namespace

std::unique_ptr<ZipReader> ZipReader::open(const QString& path) {
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (zip == nullptr)
        return nullptr;
    std::vector<Entry> entries;
    std::vector<Position> positions;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        std::string name(info.size_filename, '\0');
        unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0);
        unz64_file_pos position{};
        unzGetFilePos64(zip, &position);
        entries.push_back(entryFrom(info, name));
        positions.push_back({position.pos_in_zip_directory, position.num_of_file});
    }
    return std::unique_ptr<ZipReader>(new ZipReader(zip, std::move(entries), std::move(positions)));
}

ZipReader::ZipReader(void* handle, std::vector<Entry> entries, std::vector<Position> positions)
    : handle_(handle), entries_(std::move(entries)), positions_(std::move(positions)) {}

ZipReader::~ZipReader() {
    unzClose(handle_);
}

bool ZipReader::extract(size_t index, const Sink& sink) {
    if (index >= positions_.size())
        return false;
    unz64_file_pos position{positions_[index].directoryOffset, positions_[index].entryNumber};
    if (unzGoToFilePos64(handle_, &position) != UNZ_OK || unzOpenCurrentFile(handle_) != UNZ_OK)
        return false;
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const int got = unzReadCurrentFile(handle_, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0 || !sink(buffer, static_cast<size_t>(got))) {
            ok = false;
            break;
        }
    }
    // Reports a CRC mismatch once the whole entry has been read.
    if (unzCloseCurrentFile(handle_) != UNZ_OK)
        ok = false;
    return ok;
}
