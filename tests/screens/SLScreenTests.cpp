#include "FakeScreenSource.h"
#include "actions/SLGlobalObjectManager.h"
#include "overlay/SLRectEdges.h"
#include "overlay/SLScreen.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

SLScreenDescription screen(const char* name, const char* connector, uint32_t id, QRectF geometry,
                           bool main = false) {
    return {name, connector, id, geometry, 1.0, main, {}};
}

// The screen the user made primary in the window system (RandR primary).
SLScreenDescription chosen(SLScreenDescription description) {
    description.isUserPrimary = true;
    return description;
}

std::vector<uint32_t> ids(const SLScreenList& screens) {
    std::vector<uint32_t> result;
    for (const SLScreenRef& s : screens)
        result.push_back(s->displayID());
    return result;
}

struct PrimaryCase {
    const char* label;
    std::vector<SLScreenDescription> screens;
    uint32_t primary;
    std::vector<uint32_t> extended;
    double flippedY; // SLFlippedPoint((0, 0)).y: the primary screen's height
};

} // namespace

TEST(SLScreen, PrimaryIsBuiltInFirstThenTheUsersPrimaryThenOriginThenMainScreen) {
    const std::vector<PrimaryCase> cases = {
        {"laptop with an external display carrying the menu bar",
         {screen("HDMI-1", "HDMI-1", 1, {0, 0, 1920, 1080}, true),
          screen("eDP-1", "eDP-1", 2, {1920, 0, 1440, 900})},
         2,
         {1},
         900},
        {"LVDS and DSI panels count as built in",
         {screen("DP-1", "DP-1", 1, {0, 0, 800, 600}), screen("LVDS1", "LVDS1", 2, {800, 0, 1024, 768})},
         2,
         {1},
         768},
        {"two external displays: the one at the origin",
         {screen("DP-2", "DP-2", 5, {1440, 0, 1440, 900}, true),
          screen("DP-1", "DP-1", 4, {0, 0, 1280, 1024})},
         4,
         {5},
         1024},
        {"the user's primary away from the origin",
         {screen("DP-1", "DP-1", 4, {0, 0, 1280, 1024}),
          chosen(screen("DP-2", "DP-2", 5, {1280, 0, 1440, 900}))},
         5,
         {4},
         900},
        {"a built-in panel before the user's primary",
         {chosen(screen("HDMI-1", "HDMI-1", 1, {0, 0, 1920, 1080}, true)),
          screen("eDP-1", "eDP-1", 2, {1920, 0, 1440, 900})},
         2,
         {1},
         900},
        {"one screen", {screen("DP-1", "DP-1", 7, {0, 0, 1440, 900}, true)}, 7, {}, 900},
        {"none at the origin: the main screen",
         {screen("DP-1", "DP-1", 1, {10, 0, 800, 600}), screen("DP-2", "DP-2", 2, {810, 0, 640, 480}, true)},
         2,
         {1},
         480},
        {"none at the origin, another screen's lower-left level with the main screen's",
         {screen("DP-1", "DP-1", 1, {1920, 0, 1920, 1080}, true),
          screen("DP-2", "DP-2", 2, {0, 120, 1920, 960})},
         1,
         {2},
         1080},
    };
    for (const PrimaryCase& c : cases) {
        SCOPED_TRACE(c.label);
        FakeScreenSource source(c.screens);
        const SLGlobalObjectManager& state = SLGlobalObjectManager::sharedInstance();
        ASSERT_TRUE(state.primaryScreen());
        EXPECT_EQ(state.primaryScreen()->displayID(), c.primary);
        EXPECT_EQ(SLScreen::primaryScreen()->displayID(), c.primary);
        ASSERT_TRUE(state.extendedScreens());
        EXPECT_EQ(ids(*state.extendedScreens()), c.extended);
        EXPECT_EQ(ids(*SLScreen::extendedScreens()), c.extended);
        EXPECT_EQ(SLFlippedPoint(QPointF(3, 0)), QPointF(3, c.flippedY));
        for (const SLScreenRef& s : state.allScreens())
            EXPECT_EQ(SLFlippedRect(s->frame()), s->displayBounds()) << "frames and the flip use one height";
    }
}

TEST(SLScreen, NoScreensAnswersNoneAndFlipsWithHeightZero) {
    FakeScreenSource source({});
    EXPECT_EQ(SLScreen::primaryScreen(), nullptr);
    EXPECT_FALSE(SLScreen::extendedScreens().has_value());
    const SLGlobalObjectManager& state = SLGlobalObjectManager::sharedInstance();
    EXPECT_TRUE(state.allScreens().empty());
    EXPECT_EQ(state.primaryScreen(), nullptr);
    EXPECT_FALSE(state.extendedScreens().has_value());
    EXPECT_EQ(SLFlippedPoint(QPointF(5, 7)), QPointF(5, -7));
}

TEST(SLScreen, FramesAreInScreenSpaceOfThePrimaryScreen) {
    // A taller display to the right, reaching 100 points above the primary one.
    FakeScreenSource source(
        {screen("DP-1", "DP-1", 1, {0, 0, 1440, 900}), screen("DP-2", "DP-2", 2, {1440, -100, 1920, 1080})});
    const SLScreenList& screens = SLGlobalObjectManager::sharedInstance().allScreens();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0]->frame(), QRectF(0, 0, 1440, 900));
    EXPECT_EQ(screens[1]->frame(), QRectF(1440, -80, 1920, 1080));
    EXPECT_EQ(SLFlippedRect(screens[1]->frame()), screens[1]->displayBounds());
    // The conversion is its own inverse.
    EXPECT_EQ(SLFlippedPoint(SLFlippedPoint(QPointF(12.5, -3))), QPointF(12.5, -3));
}

TEST(SLScreen, ScaledScreensTileWithoutGapsAndConvertToPixelsPerScreen) {
    struct Case {
        const char* label;
        std::vector<SLScreenDescription> screens;
        std::vector<QRectF> frames;
        // display point -> X pixel, through the screen holding it
        std::vector<std::pair<QPointF, QPointF>> pixels;
    };
    SLScreenDescription scaledRight = screen("RIGHT", "DP-2", 12, {1440, 0, 1440, 900});
    scaledRight.backingScaleFactor = 2;
    scaledRight.pixelGeometry = QRectF(1440, 0, 2880, 1800);
    const std::vector<Case> cases = {
        {"both at ratio 2",
         FakeScreenSource::sideBySideAtRatio2(),
         {{0, 0, 720, 450}, {720, 0, 720, 450}},
         {{{360, 225}, {720, 450}},
          {{720, 0}, {1440, 0}},
          {{1080, 225}, {2160, 450}},
          {{1440, 450}, {2880, 900}}}},
        {"ratio 1 beside ratio 2",
         {screen("LEFT", "DP-1", 11, {0, 0, 1440, 900}), scaledRight},
         {{0, 0, 1440, 900}, {1440, 0, 1440, 900}},
         {{{720, 450}, {720, 450}},
          {{1440, 0}, {1440, 0}},
          {{2160, 450}, {2880, 900}},
          {{2880, 900}, {4320, 1800}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeScreenSource source(c.screens);
        const SLScreenList& screens = SLGlobalObjectManager::sharedInstance().allScreens();
        ASSERT_EQ(screens.size(), c.frames.size());
        for (size_t i = 0; i < screens.size(); ++i) {
            EXPECT_EQ(screens[i]->frame(), c.frames[i]);
            EXPECT_EQ(screens[i]->qtGeometry(), c.screens[i].geometry)
                << "windows still go where Qt has the screen";
        }
        for (const auto& [display, pixel] : c.pixels) {
            EXPECT_EQ(SLPixelPointFromDisplay(display), pixel);
            EXPECT_EQ(SLDisplayPointFromPixel(pixel), display);
        }
    }
}

// A point on an edge two screens share converts through the screen that holds it in screen space:
// the one to the right of a shared column, above a shared row. Whatever the list order.
TEST(SLScreen, SharedColumnAndRowConvertThroughTheHalfOpenHolderAtMixedRatios) {
    SLScreenDescription scaledRight = screen("RIGHT", "DP-2", 12, {1440, 0, 1440, 900});
    scaledRight.backingScaleFactor = 2;
    scaledRight.pixelGeometry = QRectF(1440, 0, 2880, 1800);
    SLScreenDescription scaledBottom = screen("BOTTOM", "DP-2", 22, {0, 900, 1440, 900});
    scaledBottom.backingScaleFactor = 2;
    scaledBottom.pixelGeometry = QRectF(0, 900, 2880, 1800);
    const struct {
        const char* label;
        std::vector<SLScreenDescription> screens;
        QPointF display, pixel;
        uint32_t holder;
    } cases[] = {
        {"shared column, ratio 1 | ratio 2",
         {screen("LEFT", "DP-1", 11, {0, 0, 1440, 900}), scaledRight},
         {1440, 450},
         {1440, 900},
         12},
        {"shared column, listed right first",
         {scaledRight, screen("LEFT", "DP-1", 11, {0, 0, 1440, 900})},
         {1440, 450},
         {1440, 900},
         12},
        {"shared row, ratio 1 above ratio 2, listed bottom first",
         {scaledBottom, screen("TOP", "DP-1", 21, {0, 0, 1440, 900})},
         {720, 900},
         {720, 900},
         21},
        {"shared row, listed top first",
         {screen("TOP", "DP-1", 21, {0, 0, 1440, 900}), scaledBottom},
         {720, 900},
         {720, 900},
         21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeScreenSource source(c.screens);
        const SLScreenList& screens = SLGlobalObjectManager::sharedInstance().allScreens();
        const auto holder = std::find_if(screens.begin(), screens.end(), [&](const SLScreenRef& s) {
            return SLRectHoldsHalfOpen(s->frame(), SLFlippedPoint(c.display));
        });
        ASSERT_NE(holder, screens.end());
        EXPECT_EQ((*holder)->displayID(), c.holder);
        EXPECT_EQ(SLPixelPointFromDisplay(c.display), c.pixel);
        EXPECT_EQ(SLDisplayPointFromPixel(c.pixel), c.display);
    }
}

TEST(SLGlobalObjectManager, ScreenChangeNotificationReplacesTheCachedScreens) {
    std::vector<SLScreenDescription> screens = FakeScreenSource::sideBySide();
    FakeScreenSource source(screens);
    SLGlobalObjectManager& state = SLGlobalObjectManager::sharedInstance();
    const SLScreenRef oldPrimary = state.primaryScreen();
    EXPECT_EQ(state.allScreens().size(), 2u);
    EXPECT_EQ(state.primaryScreen(), state.allScreens()[0]) << "the cached primary is one of allScreens";

    FakeScreenSource unplugged({screens[0]});
    SLNotificationCenter::defaultCenter().post(kSLScreenParametersDidChangeNotification);
    EXPECT_EQ(state.allScreens().size(), 1u);
    EXPECT_NE(state.primaryScreen(), oldPrimary);
    EXPECT_EQ(state.primaryScreen()->displayID(), 11u);
    ASSERT_TRUE(state.extendedScreens());
    EXPECT_TRUE(state.extendedScreens()->empty());
}

TEST(SLGlobalObjectManager, StartsAbsentUnpairedAndWithoutVersion) {
    const SLGlobalObjectManager& state = SLGlobalObjectManager::sharedInstance();
    EXPECT_FALSE(state.dongleInsert());
    EXPECT_FALSE(state.paired());
    EXPECT_FALSE(state.pptVersion().has_value());
}
