#pragma once

#include "overlay/SLScreen.h"
#include "overlay/SLScreenCache.h"

#include <vector>

// A fixed list of screens in place of Qt's, installed for the life of the object; the live
// state's cache is refreshed on install and again on removal.
class FakeScreenSource : public SLScreenSource {
  public:
    explicit FakeScreenSource(std::vector<SLScreenDescription> screens) : screens_(std::move(screens)) {
        SLScreen::setSource(this);
        SLScreenCache::sharedInstance().updateScreenProperties();
    }
    ~FakeScreenSource() override {
        SLScreen::setSource(nullptr);
        SLScreenCache::sharedInstance().updateScreenProperties();
    }
    FakeScreenSource(const FakeScreenSource&) = delete;
    FakeScreenSource& operator=(const FakeScreenSource&) = delete;

    std::vector<SLScreenDescription> screens() const override { return screens_; }

    // Two monitors side by side at the top of the desktop, as in the test session.
    static std::vector<SLScreenDescription> sideBySide() {
        return {{"LEFT", "DP-1", 11, QRectF(0, 0, 1440, 900), 1.0, true, {}},
                {"RIGHT", "DP-2", 12, QRectF(1440, 0, 1440, 900), 1.0, false, {}}};
    }

    // The same two monitors as Qt reports them at ratio 2 (QT_SCALE_FACTOR=2 on X11): each keeps its
    // pixel top-left and has half its size, so RIGHT starts at 1440 but is only 720 wide.
    static std::vector<SLScreenDescription> sideBySideAtRatio2() {
        return {{"LEFT", "DP-1", 11, QRectF(0, 0, 720, 450), 2.0, true, {}},
                {"RIGHT", "DP-2", 12, QRectF(1440, 0, 720, 450), 2.0, false, {}}};
    }

  private:
    std::vector<SLScreenDescription> screens_;
};
