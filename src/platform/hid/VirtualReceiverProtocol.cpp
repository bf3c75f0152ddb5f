#include "platform/hid/VirtualReceiverProtocol.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace SLVirtualReceiver {

std::string directory() {
    if (const char* overridden = std::getenv(kDirectoryVariable); overridden != nullptr && *overridden != 0)
        return overridden;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != 0)
        return std::string(runtime) + "/stagelume/receivers";
    return "/tmp/stagelume-" + std::to_string(getuid()) + "/receivers";
}

std::optional<std::string> requestedDirectory(bool asked) {
    const char* overridden = std::getenv(kDirectoryVariable);
    if (!asked && (overridden == nullptr || *overridden == 0))
        return std::nullopt;
    return directory();
}

std::string receiverName(const std::string& socketName) {
    const size_t at = socketName.find('@');
    if (at != std::string::npos)
        return socketName.substr(0, at);
    const std::string suffix = kSocketSuffix;
    const bool suffixed = socketName.size() >= suffix.size() &&
                          socketName.compare(socketName.size() - suffix.size(), suffix.size(), suffix) == 0;
    return suffixed ? socketName.substr(0, socketName.size() - suffix.size()) : socketName;
}

namespace {
// Only a folder of our own that nobody else may write into can hold receivers: anyone who could
// put a socket there could move this user's cursor. Its parent must be ours too, or a sticky
// shared folder such as /tmp, where nobody else may rename it.
bool isPrivateFolder(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool isStickyFolder(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0 &&
           (info.st_uid == 0 || info.st_uid == ::getuid());
}
} // namespace

bool ensureDirectory(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    const size_t slash = path.find_last_of('/');
    const std::string parent = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
    if (!isPrivateFolder(path) || !(isPrivateFolder(parent) || isStickyFolder(parent) || parent == "/")) {
        errno = EPERM;
        return false;
    }
    return true;
}

Report makeReport(ReportType type, uint8_t identity, uint8_t subCode, const std::vector<uint8_t>& payload) {
    Report report{};
    report[1] = type;
    report[2] = identity;
    report[3] = subCode;
    for (size_t i = 0; i < payload.size() && 4 + i < report.size(); ++i)
        report[4 + i] = payload[i];
    return report;
}

Report makeWordReport(ReportType type, uint8_t identity, const std::array<uint16_t, 8>& words) {
    Report report{};
    report[1] = type;
    report[2] = identity;
    for (size_t k = 0; k < words.size(); ++k) {
        report[3 + 2 * k] = static_cast<uint8_t>(words[k] & 0xFF);
        report[4 + 2 * k] = static_cast<uint8_t>(words[k] >> 8);
    }
    return report;
}

Report makeBatteryReport(uint8_t identity, uint8_t level) {
    return makeReport(ReceiverStatus, identity, Battery, {0, level});
}

Report makeFirmwareReport(uint8_t identity, const std::string& eightCharacters) {
    std::vector<uint8_t> payload(9, 0);
    for (size_t i = 0; i < 8 && i < eightCharacters.size(); ++i)
        payload[1 + i] = static_cast<uint8_t>(eightCharacters[i]);
    return makeReport(ReceiverStatus, identity, Firmware, payload);
}

std::vector<uint8_t> outputReportPayload(const uint8_t* written, size_t length) {
    if (length == 0)
        return {};
    const size_t skip = written[0] == 0 ? 1 : 0;
    return std::vector<uint8_t>(written + skip, written + length);
}

} // namespace SLVirtualReceiver
