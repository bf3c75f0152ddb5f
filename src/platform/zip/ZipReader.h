#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A zip archive opened for reading: its entries as the central directory lists them, and each
// entry's data on request. It checks nothing about names or sizes; that is the caller's job.
// One thread at a time.
class ZipReader {
  public:
    struct Entry {
        QString name;                  // as stored, "/" separated
        uint64_t uncompressedSize = 0; // as declared; the data may disagree
        bool isDirectory = false;
        bool isSymlink = false;
    };
    // Receives the data in pieces; returning false stops the extraction.
    using Sink = std::function<bool(const char* data, size_t size)>;

    // Nothing when the file is missing or no zip archive.
    static std::unique_ptr<ZipReader> open(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // False when the data is damaged (bad CRC, truncated) or the sink stopped.
    bool extract(size_t index, const Sink& sink);

  private:
    struct Position {
        uint64_t directoryOffset;
        uint64_t entryNumber;
    };
    ZipReader(void* handle, std::vector<Entry> entries, std::vector<Position> positions);

    void* handle_;
    std::vector<Entry> entries_;
    std::vector<Position> positions_;
};
