#pragma once

#include "model/SLPointerStyle.h"

#include <cstdint>

class SLPlistManager;

// The pointer-style catalogue built from the settings store: built-in styles, at most six styles
// of the user's own, and the entry that adds a picture while there is room. Main thread only.
class SLPointerStyleManager {
  public:
    static constexpr uint64_t kMaximumUserStyles = 6;

    static SLPointerStyleManager& defaultManager();

    explicit SLPointerStyleManager(SLPlistManager& store);
    SLPointerStyleManager(const SLPointerStyleManager&) = delete;
    SLPointerStyleManager& operator=(const SLPointerStyleManager&) = delete;

    // Rebuilds the catalogue; callers call it after every change of the pointer-style table.
    void updatePointerStyleArray();
    // The style with that "_id", or nothing (a warning is logged when none or several match).
    SLPointerStyleRef pointerStyleAtPKID(uint64_t identifier) const;
    // A snapshot: every rebuild replaces the list as a whole.
    const SLPointerStyleArray& allPointerStyles() const { return allPointerStyles_; }

  private:
    SLPlistManager& store_;
    SLPointerStyleArray allPointerStyles_;
};
