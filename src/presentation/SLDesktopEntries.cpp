#include "presentation/SLDesktopEntries.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> dataFolders() {
    std::vector<std::string> folders;
    std::string home = environment("XDG_DATA_HOME");
    if (home.empty() || home[0] != '/')
        home = environment("HOME") + "/.local/share";
    folders.push_back(home);
    std::string dirs = environment("XDG_DATA_DIRS");
    if (dirs.empty())
        dirs = "/usr/local/share:/usr/share";
    size_t begin = 0;
    while (begin <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', begin), dirs.size());
        if (end > begin && dirs[begin] == '/')
            folders.push_back(dirs.substr(begin, end - begin));
        begin = end + 1;
    }
    return folders;
}

} // namespace

std::optional<std::string> SLDesktopEntries::find(const std::string& entryName) {
    if (entryName.empty() || entryName.find('/') != std::string::npos)
        return std::nullopt;
    for (const std::string& folder : dataFolders()) {
        const std::string path = folder + "/applications/" + entryName;
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return path;
    }
    return std::nullopt;
}
