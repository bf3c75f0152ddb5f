#pragma once

#include <optional>
#include <string>

// XDG desktop entries: an application counts as installed when its entry is in one of the
// applications folders ($XDG_DATA_HOME, then each of $XDG_DATA_DIRS, with the XDG defaults).
class SLDesktopEntries {
  public:
    // The entry's path, if found.
    static std::optional<std::string> find(const std::string& entryName);
};
