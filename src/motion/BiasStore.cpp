#include "motion/BiasStore.h"

#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace motion {

namespace {

// Numbers are written and read without the locale, whatever the app set it to.
bool parseFloat(const char*& cursor, const char* end, float& value) {
    while (cursor < end && *cursor == ' ')
        ++cursor;
    const auto [next, error] = std::from_chars(cursor, end, value);
    if (error != std::errc() || !std::isfinite(value))
        return false;
    cursor = next;
    return true;
}

void appendFloat(std::string& out, float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out += ' ';
    out.append(buffer, error == std::errc() ? end : buffer);
}

} // namespace

BiasStore::BiasStore(uint8_t identity) {
    const char* folder = std::getenv("FME_DCD_PATH");
    if (folder != nullptr && folder[0] != '\0')
        path_ = std::string(folder) + "/zodivozuz-bias-" + std::to_string(identity) + ".txt";
}

std::optional<BiasStore::Entry> BiasStore::load() const {
    if (path_.empty())
        return std::nullopt;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char text[256];
    const ssize_t length = ::read(fd, text, sizeof text);
    ::close(fd);
    const std::string_view prefix = "bias";
    if (length <= static_cast<ssize_t>(prefix.size()) || std::string_view(text, prefix.size()) != prefix)
        return std::nullopt;
    const char* cursor = text + prefix.size();
    const char* end = text + length;
    Entry entry{};
    if (!parseFloat(cursor, end, entry.bias.x) || !parseFloat(cursor, end, entry.bias.y) ||
        !parseFloat(cursor, end, entry.bias.z) || !parseFloat(cursor, end, entry.weight) || entry.weight < 0)
        return std::nullopt;
    return entry;
}

bool BiasStore::save(const Entry& entry) const {
    if (path_.empty() || !entry.bias.finite() || !std::isfinite(entry.weight))
        return false;
    std::string text = "bias";
    appendFloat(text, entry.bias.x);
    appendFloat(text, entry.bias.y);
    appendFloat(text, entry.bias.z);
    appendFloat(text, entry.weight);
    text += '\n';

    const std::string temporary = path_ + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path_.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace motion
