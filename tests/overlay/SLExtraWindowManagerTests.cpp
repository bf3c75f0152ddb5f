#include "FakeScreenSource.h"
#include "X11TestSupport.h"
#include "model/SLModelManager.h"
#include "overlay/SLExtraWindowManager.h"
#include "overlay/SLScreenCache.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"

#include <gtest/gtest.h>

// The session's screens: LEFT (0-1440) and RIGHT (1440-2880), 900 high.
namespace {

SLScreenRef screen(size_t index) {
    return SLScreenCache::sharedInstance().allScreens().at(index);
}

class SLExtraWindowManagerTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (SLOverlayControl control :
             {SLOverlayControl::Pointer, SLOverlayControl::Lens, SLOverlayControl::Magnifier})
            manager.dismissControl(control);
    }
    size_t pointerWindows(SLOverlayControl control) const {
        size_t count = 0;
        for (const auto& controller : manager.pwcs().value_or(SLPointerWindowControllerList{}))
            count += controller->control() == control ? 1 : 0;
        return count;
    }
    SLExtraWindowManager manager;
};

} // namespace

TEST_F(SLExtraWindowManagerTest, CentreFollowsAcrossScreensStopsOnceAtTheOuterEdgeThenLeaves) {
    struct Step {
        QPointF to;
        QPointF center;
        int screen; // index among the screens, -1 for none
        bool onEdge;
        bool interior;
    };
    const std::vector<Step> steps = {
        {{700, 400}, {700, 400}, 0, false, true},
        {{1440, 400}, {1440, 400}, 1, true, false},  // the shared edge: the screen on its right
        {{2000, 400}, {2000, 400}, 1, false, true},  // crosses freely
        {{2900, 400}, {2880, 400}, 1, true, false},  // clamped onto the far edge once
        {{2920, 400}, {2920, 400}, 1, false, false}, // then leaves the screens
        {{2950, 400}, {2950, 400}, 1, false, false},
        {{2800, 100}, {2800, 100}, 1, false, true}, // back in
    };
    manager.startShowingAtPoint(QPointF(700, 400), SLOverlayControl::Pointer);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.to.x());
        manager.setCenter(step.to, false);
        EXPECT_EQ(manager.currentCenter(), step.center);
        EXPECT_EQ(manager.currentScreen(),
                  step.screen < 0 ? nullptr : screen(static_cast<size_t>(step.screen)));
        EXPECT_EQ(manager.isOnEdge(), step.onEdge);
        EXPECT_EQ(manager.isInterior(), step.interior);
        for (const auto& controller : *manager.pwcs())
            EXPECT_EQ(controller->pointerCenter(), step.center);
    }
}

TEST_F(SLExtraWindowManagerTest, BoundedCentreStaysOnItsScreenWhileInterior) {
    manager.setCenter(QPointF(1000, 400), true);
    manager.setCenterDiffer(600, 0, true);
    EXPECT_EQ(manager.currentCenter(), QPointF(1440, 400))
        << "clamped to LEFT although RIGHT holds the point";
    EXPECT_TRUE(manager.isOnEdge());
    manager.setCenterDiffer(100, 0, true);
    EXPECT_EQ(manager.currentCenter(), QPointF(1540, 400))
        << "from the edge into the screen holding the point";
    EXPECT_EQ(manager.currentScreen(), screen(1));
}

TEST_F(SLExtraWindowManagerTest, StartOpensOneWindowPerScreenAndAddsToShownPointers) {
    manager.startShowingAtPoint(QPointF(100, 100), SLOverlayControl::Lens);
    manager.startShowingAtPoint(QPointF(200, 100), SLOverlayControl::Pointer);
    EXPECT_EQ(pointerWindows(SLOverlayControl::Lens), 2u);
    EXPECT_EQ(pointerWindows(SLOverlayControl::Pointer), 2u);
    EXPECT_EQ(manager.currentCenter(), QPointF(200, 100));
    EXPECT_EQ((*manager.pwcs())[1]->onScreen(), screen(1));

    manager.dismissControl(SLOverlayControl::Pointer);
    EXPECT_EQ(pointerWindows(SLOverlayControl::Pointer), 0u);
    EXPECT_EQ(pointerWindows(SLOverlayControl::Lens), 2u);
    EXPECT_FALSE(manager.isInterior());
    EXPECT_EQ(manager.currentCenter(), QPointF(200, 100)) << "kept across dismissals";
    manager.dismissControl(SLOverlayControl::Lens);
    EXPECT_FALSE(manager.pwcs().has_value());
}

TEST_F(SLExtraWindowManagerTest, HideTouchesOnlyTheGivenPointerControl) {
    manager.startShowingAtPoint(QPointF(700, 400), SLOverlayControl::Lens);
    manager.hide(true, SLOverlayControl::Magnifier);
    manager.hide(true, SLOverlayControl::Pointer);
    EXPECT_FALSE((*manager.pwcs())[0]->shouldHide());
    manager.hide(true, SLOverlayControl::Lens);
    EXPECT_TRUE((*manager.pwcs())[0]->shouldHide());
    EXPECT_TRUE((*manager.pwcs())[0]->window()->imageRect().isEmpty());
    manager.hide(false, SLOverlayControl::Lens);
    EXPECT_FALSE((*manager.pwcs())[0]->window()->imageRect().isEmpty());
}

TEST_F(SLExtraWindowManagerTest, StyleChangeReachesPointersButNotTheLensMarker) {
    const SLDeviceRef& device = SLModelManager::sharedInstance().settingDevice();
    ASSERT_TRUE(device);
    const uint64_t savedSize = device->pointerSize();
    device->setPointerSize(0);
    manager.startShowingAtPoint(QPointF(700, 400), SLOverlayControl::Lens);
    manager.startShowingAtPoint(QPointF(700, 400), SLOverlayControl::Pointer);
    std::vector<qint64> lensImages;
    for (const auto& controller : *manager.pwcs())
        lensImages.push_back(controller->pointerImage().cacheKey());
    ASSERT_FALSE((*manager.pwcs())[0]->pointerImage().isNull()) << "the \"magnifier\" marker";

    device->setPointerSize(2);
    SLNotificationCenter::defaultCenter().post(kSLUINotificationNameChangeSize);
    for (size_t i = 0; i < manager.pwcs()->size(); ++i) {
        const auto& controller = (*manager.pwcs())[i];
        const bool pointer = controller->control() == SLOverlayControl::Pointer;
        EXPECT_EQ(controller->pointerSize().width(), pointer ? 70 : 35);
        if (!pointer) {
            EXPECT_EQ(controller->pointerImage().cacheKey(), lensImages[i]);
        }
    }
    device->setPointerSize(savedSize);
}

TEST_F(SLExtraWindowManagerTest, CurrentScreenIsNoneOnceItLeavesTheCachedScreens) {
    manager.setCenter(QPointF(2000, 400), false);
    EXPECT_EQ(manager.currentScreen(), screen(1));
    FakeScreenSource otherScreens(FakeScreenSource::sideBySide());
    EXPECT_EQ(manager.currentScreen(), nullptr);
    manager.setCenter(QPointF(3000, 400), false);
    EXPECT_EQ(manager.currentCenter(), QPointF(2880, 400))
        << "the stored screen still serves when no screen holds the point";
    EXPECT_TRUE(manager.isOnEdge());
}
