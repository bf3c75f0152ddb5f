#pragma once

#include "platform/core/DesktopWindows.h"
#include "platform/core/KeyInjector.h"

#include <memory>

// DesktopWindows of a Wayland session: windows from the X server when it has them (may be null),
// keys from the injector (may be null). Public for tests.
class SLWaylandDesktopWindows : public DesktopWindows {
  public:
    SLWaylandDesktopWindows(std::shared_ptr<DesktopWindows> xWindows, std::unique_ptr<KeyInjector> keys);

    std::optional<int> activeProcess() override;
    bool hasWindow(int pid, const std::string& windowClass) override;
    bool activate(int pid, const std::string& windowClass) override;
    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override;

  private:
    std::shared_ptr<DesktopWindows> xWindows_;
    std::unique_ptr<KeyInjector> keys_;
};
