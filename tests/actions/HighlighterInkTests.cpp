#include "ActionsFixture.h"
#include "FakeImpressDesktop.h"
#include "actions/SLHighlighterFunction.h"

// The highlighter where no slide show's pen serves: our ink on the presentation screen.
namespace {

class HighlighterInkTest : public ActionsTest {
  protected:
    HighlighterInkTest() { device().setButtonSetting(SLButtonSettingHighlighter); }

    const SLHighlighterFunction& highlighter() {
        return dynamic_cast<const SLHighlighterFunction&>(dispatcher.function());
    }
    // A short press, then a stroke of the remote moved right (40 points for 100 at gain 0.4).
    void readyAndDraw() {
        shortPress();
        hold();
        handler.receiveMousePosition(100, 0);
        handler.receiveMousePosition(100, 0);
        release();
    }
    bool clean() { return ink.isEmpty() && ink.windows().empty() && windowsOf(SLOverlayControl::Pen) == 0; }

    FakeImpressDesktop desktop;
};

} // namespace

// Which pen a short press readies, by what the presentation program shows.
TEST_F(HighlighterInkTest, TheShowsPenOnlyWhereTheShowRunsInFrontOurInkElsewhere) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* name;
        bool soffice, showRunning, inFront;
        SLHighlighterPen pen;
    };
    const Case cases[] = {
        {"no presentation program", false, false, false, SLHighlighterPen::Ink},
        {"LibreOffice in front, no show", true, false, true, SLHighlighterPen::Ink},
        {"a show behind another program", true, true, false, SLHighlighterPen::Ink},
        {"a show in front", true, true, true, SLHighlighterPen::Show},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeImpressDesktop scene;
        if (c.soffice)
            scene.startSoffice();
        scene.impress->show = {c.showRunning, false};
        if (c.inFront)
            scene.bringToFront();
        EXPECT_EQ(SLHighlighterPenFor(c.showRunning, c.inFront), c.pen);

        shortPress();
        EXPECT_EQ(highlighter().pen(), c.pen);
        const bool show = c.pen == SLHighlighterPen::Show;
        EXPECT_EQ(cursor.controlling(), show) << "only the show's pen takes the cursor";
        EXPECT_EQ(windowsOf(SLOverlayControl::Pen), show ? 0u : 2u)
            << "the pen marker, one window per screen";
        EXPECT_EQ(scene.impress->log, show ? Log{"setUsePen true"} : Log{})
            << "our ink leaves the show alone";

        clock.advance(SLActivation::kActivationTime);
        EXPECT_FALSE(cursor.controlling());
        EXPECT_TRUE(clean());
        EXPECT_EQ(scene.impress->log, show ? (Log{"setUsePen true", "setUsePen false"}) : Log{});
    }
}

TEST_F(HighlighterInkTest, AHoldDrawsWhereTheMarkerGoesAndTheNextPressWipesKeepingThePen) {
    hold();
    handler.receiveMousePosition(100, 0);
    release();
    EXPECT_TRUE(ink.isEmpty()) << "no ink before a short press readies the pen";

    readyAndDraw();
    ASSERT_EQ(ink.strokes().size(), 1u);
    // From the presentation screen's centre (720, 450), 80 points to the right.
    EXPECT_EQ(ink.strokes()[0].points, (std::vector<QPointF>{{720, 450}, {760, 450}, {800, 450}}));
    EXPECT_EQ(overlays.currentCenter(), QPointF(800, 450)) << "the marker follows the remote";
    ASSERT_EQ(ink.windows().size(), 1u) << "a window only on the screen the ink touches";
    EXPECT_EQ(ink.windows()[0]->screen()->frame(), screen(0)->frame());
    EXPECT_FALSE(ink.drawing()) << "the release ends the stroke";
    handler.receiveMousePosition(100, 0);
    EXPECT_EQ(ink.strokes()[0].points.size(), 3u) << "moving without the button draws nothing";

    shortPress();
    EXPECT_TRUE(ink.isEmpty());
    EXPECT_EQ(ink.strokes().capacity(), 0u) << "wiped ink holds no memory";
    EXPECT_TRUE(ink.windows().empty());
    EXPECT_TRUE(active()) << "the pen stays ready";
    EXPECT_EQ(windowsOf(SLOverlayControl::Pen), 2u);
    EXPECT_FALSE(cursor.controlling()) << "the system cursor is never taken";
    EXPECT_TRUE(system.events.empty());
}

TEST_F(HighlighterInkTest, AStrokeAcrossTheSharedEdgeOpensTheSecondScreensWindow) {
    shortPress();
    hold();
    for (int i = 0; i < 20; ++i) // 20 x 40 points: from 720 to 1520
        handler.receiveMousePosition(100, 0);
    release();
    ASSERT_EQ(ink.windows().size(), 2u);
    EXPECT_EQ(ink.strokes()[0].points.back(), QPointF(1520, 450));
}

// The 100 s count from the last press or hold.
TEST_F(HighlighterInkTest, InkAndMarkerGoWhenAHundredSecondsPassWithoutAUse) {
    readyAndDraw();
    clock.advance(60s);
    hold();
    handler.receiveMousePosition(0, 100);
    release();
    clock.advance(99s);
    EXPECT_EQ(ink.strokes().size(), 2u) << "the hold 99 s ago renewed them";
    EXPECT_EQ(windowsOf(SLOverlayControl::Pen), 2u);
    clock.advance(1s);
    EXPECT_TRUE(clean());
    EXPECT_FALSE(active());
}

TEST_F(HighlighterInkTest, ThePointerButtonASettingChangeAndTheEndTakeInkAndMarker) {
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"pointer button", [&] { handler.didPressPointerButton(true); }},
        {"setting change", [&] { device().setButtonSetting(SLButtonSettingMagnifier); }},
        {"the app ends", [&] { dispatcher.end(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        device().setButtonSetting(SLButtonSettingHighlighter);
        readyAndDraw();
        hold(); // mid-stroke
        handler.receiveMousePosition(0, 100);
        ASSERT_FALSE(ink.isEmpty());
        end();
        EXPECT_TRUE(clean());
        handler.didPressPointerButton(false);
        release();
    }
}
