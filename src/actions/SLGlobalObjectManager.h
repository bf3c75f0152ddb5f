#pragma once

#include "actions/SLZodivozuzInfo.h"
#include "overlay/SLScreenCache.h"

#include <QString>

#include <cstdint>
#include <optional>

// The live facts several subsystems read: receiver present, presenter paired, the screens (the
// overlay's screen cache, replaced whole on every screen change) and the presentation application's
// version.
// Main thread only.
class SLGlobalObjectManager {
  public:
    static SLGlobalObjectManager& sharedInstance();
    SLGlobalObjectManager(const SLGlobalObjectManager&) = delete;
    SLGlobalObjectManager& operator=(const SLGlobalObjectManager&) = delete;

    // Replaces allScreens, primaryScreen and extendedScreens, in that order.
    void updateScreenProperties() { SLScreenCache::sharedInstance().updateScreenProperties(); }

    int8_t dongleInsert() const { return dongleInsert_; }
    void setDongleInsert(int8_t value) { dongleInsert_ = value; }
    int8_t pairedState() const { return pairedState_; }
    void setPairedState(int8_t value) { pairedState_ = value; }

    const SLScreenRef& primaryScreen() const { return SLScreenCache::sharedInstance().primaryScreen(); }
    const SLScreenList& allScreens() const { return SLScreenCache::sharedInstance().allScreens(); }
    // Nothing when there are no screens at all.
    const std::optional<SLScreenList>& extendedScreens() const {
        return SLScreenCache::sharedInstance().extendedScreens();
    }

    // Unset until the shell has asked PowerPoint.
    const std::optional<QString>& pptVersion() const { return pptVersion_; }
    void setPptVersion(std::optional<QString> version) { pptVersion_ = std::move(version); }

    const SLZodivozuzInfo& zodivozuzInfo() const { return zodivozuzInfo_; }
    void setZodivozuzInfo(const SLZodivozuzInfo& info) { zodivozuzInfo_ = info; }

  private:
    SLGlobalObjectManager();

    int8_t dongleInsert_ = 0;
    int8_t pairedState_ = 0;
    std::optional<QString> pptVersion_;
    SLZodivozuzInfo zodivozuzInfo_{};
};
