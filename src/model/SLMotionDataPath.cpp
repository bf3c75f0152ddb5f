#include "model/SLMotionDataPath.h"

#include "log/UTLog.h"

#include <cstdio>
#include <cstdlib>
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
// Handed to putenv, so it lives as long as the process.
std::array<char, SLMotionDataPath::kEnvironmentSize>& environmentEntry() {
    static std::array<char, SLMotionDataPath::kEnvironmentSize> entry{};
    return entry;
}
bool variableExported = false;

constexpr char kVariable[] = "FME_DCD_PATH=";
} // namespace

bool SLMotionDataPath::formatVariable(const std::string& path, std::array<char, kEnvironmentSize>& buffer) {
    buffer.fill('\0');
    if (path.size() > kLongestDataPath)
        return false;
    std::snprintf(buffer.data(), buffer.size(), "%s%s", kVariable, path.c_str());
    return true;
}

void SLMotionDataPath::store(const QString& path) {
    {
        const std::lock_guard lock(pathMutex());
        storedPath() = path;
    }
    const std::string bytes = path.toUtf8().toStdString();
    // Out first: the entry putenv holds is never rewritten while it is in the environment.
    ::unsetenv("FME_DCD_PATH");
    variableExported = false;
    std::array<char, kEnvironmentSize> candidate;
    if (!formatVariable(bytes, candidate)) {
        UTLogAlert("Motion data path is %@ bytes, longer than %@: the motion engine gets no data folder",
                   bytes.size(), kLongestDataPath);
        return;
    }
    if (path.isEmpty())
        return;
    environmentEntry() = candidate;
    variableExported = ::putenv(environmentEntry().data()) == 0;
}

bool SLMotionDataPath::exported() {
    return variableExported;
}

QString SLMotionDataPath::path() {
    const std::lock_guard lock(pathMutex());
    // A deep copy, so the reader's thread never shares the stored string's data.
    return QString(storedPath().constData(), storedPath().size());
}
