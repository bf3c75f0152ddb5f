#include "presentation/SLProcessList.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace {

std::optional<std::string> readComm(const std::string& folder) {
    const int fd = open((folder + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[64];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    close(fd);
    if (n <= 0)
        return std::nullopt;
    std::string name(buffer, static_cast<size_t>(n));
    while (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

bool isNumber(const char* text) {
    if (!*text)
        return false;
    for (; *text; ++text) {
        if (!std::isdigit(static_cast<unsigned char>(*text)))
            return false;
    }
    return true;
}

} // namespace

SLProcessList::SLProcessList(std::string root, std::optional<unsigned> user)
    : root_(std::move(root)), user_(user.value_or(getuid())) {}

bool SLProcessList::ownedByUser(const std::string& folder) const {
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && info.st_uid == user_;
}

std::vector<int> SLProcessList::find(const std::string& name) const {
    std::vector<int> pids;
    DIR* dir = opendir(root_.c_str());
    if (!dir)
        return pids;
    while (const dirent* entry = readdir(dir)) {
        if (!isNumber(entry->d_name))
            continue;
        const std::string folder = root_ + "/" + entry->d_name;
        // The name first: reading comm is cheaper to skip than to stat every process.
        const std::optional<std::string> comm = readComm(folder);
        if (comm && *comm == name && ownedByUser(folder))
            pids.push_back(std::atoi(entry->d_name));
    }
    closedir(dir);
    std::sort(pids.begin(), pids.end());
    return pids;
}

std::optional<std::string> SLProcessList::nameOf(int pid) const {
    const std::string folder = root_ + "/" + std::to_string(pid);
    if (pid <= 0 || !ownedByUser(folder))
        return std::nullopt;
    return readComm(folder);
}

std::optional<std::string> SLProcessList::executableOf(int pid) const {
    const std::string folder = root_ + "/" + std::to_string(pid);
    if (pid <= 0 || !ownedByUser(folder))
        return std::nullopt;
    char buffer[4096];
    const ssize_t n = readlink((folder + "/exe").c_str(), buffer, sizeof buffer - 1);
    if (n <= 0)
        return std::nullopt;
    return std::string(buffer, static_cast<size_t>(n));
}

std::vector<std::string> SLProcessList::argumentsOf(int pid) const {
    std::vector<std::string> arguments;
    const std::string folder = root_ + "/" + std::to_string(pid);
    if (pid <= 0 || !ownedByUser(folder))
        return arguments;
    const int fd = open((folder + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return arguments;
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(fd);
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t end = std::min(text.find('\0', begin), text.size());
        arguments.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return arguments;
}

bool SLProcessList::holdsSocket(int pid, const std::string& pathPart) const {
    const std::string folder = root_ + "/" + std::to_string(pid);
    if (pid <= 0 || !ownedByUser(folder))
        return false;
    // /proc/net/unix: "Num RefCount Protocol Flags Type St Inode Path", one socket a line.
    std::set<std::string> inodes;
    std::ifstream sockets(root_ + "/net/unix");
    std::string line;
    while (std::getline(sockets, line)) {
        if (line.find(pathPart) == std::string::npos)
            continue;
        std::istringstream fields(line);
        std::string field, inode;
        for (int i = 0; i < 7 && fields >> field; ++i)
            inode = field;
        inodes.insert("socket:[" + inode + "]");
    }
    if (inodes.empty())
        return false;
    DIR* dir = opendir((folder + "/fd").c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        char target[64];
        const ssize_t n = readlinkat(dirfd(dir), entry->d_name, target, sizeof target - 1);
        if (n > 0 && inodes.count(std::string(target, static_cast<size_t>(n)))) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}
