#pragma once

#include "overlay/SLScreen.h"
#include "platform/core/SLNotificationCenter.h"

#include <optional>

// The screens as the overlays, the cursor and the live state see them: taken once, replaced whole
// on every screen-parameters notification (a screen is never updated in place, so a holder can
// find its screen again by identity). Created on first use; main thread only.
class SLScreenCache {
  public:
    static SLScreenCache& sharedInstance();
    SLScreenCache(const SLScreenCache&) = delete;
    SLScreenCache& operator=(const SLScreenCache&) = delete;

    // Replaces allScreens, primaryScreen and extendedScreens, in that order.
    void updateScreenProperties();

    const SLScreenRef& primaryScreen() const { return primaryScreen_; }
    const SLScreenList& allScreens() const { return allScreens_; }
    // Nothing when there are no screens at all.
    const std::optional<SLScreenList>& extendedScreens() const { return extendedScreens_; }

  private:
    SLScreenCache();

    SLScreenRef primaryScreen_;
    SLScreenList allScreens_;
    std::optional<SLScreenList> extendedScreens_;
    SLObservation screenObservation_;
};
