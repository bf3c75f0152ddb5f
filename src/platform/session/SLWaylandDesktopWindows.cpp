#include "platform/session/SLWaylandDesktopWindows.h"

#include "log/UTLog.h"

SLWaylandDesktopWindows::SLWaylandDesktopWindows(std::shared_ptr<DesktopWindows> xWindows,
                                                 std::unique_ptr<KeyInjector> keys)
    : xWindows_(std::move(xWindows)), keys_(std::move(keys)) {}

std::optional<int> SLWaylandDesktopWindows::activeProcess() {
    return xWindows_ ? xWindows_->activeProcess() : std::nullopt;
}

bool SLWaylandDesktopWindows::hasWindow(int pid, const std::string& windowClass) {
    if (xWindows_ && xWindows_->hasWindow(pid, windowClass))
        return true;
    // A native Wayland window is out of sight: a running presenter is taken to show one.
    return pid > 0;
}

bool SLWaylandDesktopWindows::activate(int pid, const std::string& windowClass) {
    if (xWindows_ && xWindows_->activate(pid, windowClass))
        return true;
    UTLogDebug("Cannot bring process %d forward on Wayland: the keys go to the focused window", pid);
    return pid > 0;
}

bool SLWaylandDesktopWindows::sendKey(const std::string& key, const std::vector<std::string>& modifiers) {
    return keys_ && keys_->sendKey(key, modifiers);
}
