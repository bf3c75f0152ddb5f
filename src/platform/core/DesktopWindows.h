#pragma once

#include <optional>
#include <string>
#include <vector>

// The desktop's windows as the script runner's "System Events" needs them: which process owns the
// focused window, whether a process shows a window, bringing it forward, and real key presses.
// The X11 implementation reads EWMH properties and types through XTest; tests use a recorder.
// Used on the one thread that made it: the presentation worker's.
class DesktopWindows {
  public:
    virtual ~DesktopWindows() = default;

    // The process id owning the focused top-level window, if the server can tell.
    virtual std::optional<int> activeProcess() = 0;
    // Whether a mapped top-level window belongs to the process (and has the class, when one is
    // given; compared without regard to case).
    virtual bool hasWindow(int pid, const std::string& windowClass) = 0;
    // Raises and focuses such a window; false when there is none.
    virtual bool activate(int pid, const std::string& windowClass) = 0;
    // Presses and releases one key to whatever has the focus. The key is one character ("b",
    // "P") or a key name ("Return", "F5", "Escape"); modifiers are "ctrl", "shift", "alt",
    // "super".
    virtual bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) = 0;
};
