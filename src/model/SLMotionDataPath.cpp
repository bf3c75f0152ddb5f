#include "model/SLMotionDataPath.h"

#include <mutex>

namespace {
std::mutex& pathMutex() {
    static std::mutex mutex;
    return mutex;
}
QString& storedPath() {
    static QString path;
    return path;
}
} // namespace

void SLMotionDataPath::store(const QString& path) {
    const std::lock_guard lock(pathMutex());
    storedPath() = path;
}

QString SLMotionDataPath::path() {
    const std::lock_guard lock(pathMutex());
    // A deep copy, so the reader's thread never shares the stored string's data.
    return QString(storedPath().constData(), storedPath().size());
}
