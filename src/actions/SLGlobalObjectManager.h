#pragma once

#include "overlay/SLScreenCache.h"

#include <QString>

#include <cstdint>
#include <optional>

// The live facts several subsystems read: receiver present, presenter paired, the screens (the
// overlay's screen cache, replaced whole on every screen change) and the presentation application's
// version. One for the process: the settings pages read it where they are built, deep in the
// window's tree. Main thread only.
class SLGlobalObjectManager {
  public:
    static SLGlobalObjectManager& sharedInstance();
    SLGlobalObjectManager(const SLGlobalObjectManager&) = delete;
    SLGlobalObjectManager& operator=(const SLGlobalObjectManager&) = delete;

    // Replaces allScreens, primaryScreen and extendedScreens, in that order.
    void updateScreenProperties() { SLScreenCache::sharedInstance().updateScreenProperties(); }

    bool dongleInsert() const { return dongleInsert_; }
    void setDongleInsert(bool value) { dongleInsert_ = value; }
    // A remote is paired with the receiver and awake.
    bool paired() const { return paired_; }
    void setPaired(bool value) { paired_ = value; }

    const SLScreenRef& primaryScreen() const { return SLScreenCache::sharedInstance().primaryScreen(); }
    const SLScreenList& allScreens() const { return SLScreenCache::sharedInstance().allScreens(); }
    // Nothing when there are no screens at all.
    const std::optional<SLScreenList>& extendedScreens() const {
        return SLScreenCache::sharedInstance().extendedScreens();
    }

    // Unset until the shell has asked PowerPoint.
    const std::optional<QString>& pptVersion() const { return pptVersion_; }
    void setPptVersion(std::optional<QString> version) { pptVersion_ = std::move(version); }

  private:
    SLGlobalObjectManager();

    bool dongleInsert_ = false;
    bool paired_ = false;
    std::optional<QString> pptVersion_;
};
