#include "ActionsFixture.h"

namespace {

using Types = std::vector<SLMouseEvent::Type>;
constexpr auto Down = SLMouseEvent::LeftMouseDown;
constexpr auto Up = SLMouseEvent::LeftMouseUp;
constexpr auto Moved = SLMouseEvent::MouseMoved;
constexpr auto Dragged = SLMouseEvent::LeftMouseDragged;

Types typesOf(const std::vector<SLMouseEvent>& events) {
    Types types;
    for (const SLMouseEvent& event : events)
        types.push_back(event.type);
    return types;
}

// Every button down has its up, in order.
bool buttonsPaired(const std::vector<SLMouseEvent>& events) {
    int down = 0;
    for (const SLMouseEvent& event : events) {
        down += event.type == Down ? 1 : event.type == Up ? -1 : 0;
        if (down < 0 || down > 1)
            return false;
    }
    return down == 0;
}

} // namespace

TEST_F(ActionsTest, CursorControlTakesRecentresClicksAndDragsOnlyWhileHeld) {
    device().setButtonSetting(SLButtonSettingCursorControl);
    device().setPresentDesktop(SLPresentDesktop::FirstExtended);
    shortPress();
    EXPECT_TRUE(cursor.controlling());
    EXPECT_EQ(system.opened, 1) << "the injector's session opens when the cursor is taken";
    EXPECT_EQ(cursor.cursorPoint(), QPointF(2160, 450)) << "the centre of the chosen (extended) screen";

    handler.receiveMousePosition(100, 0); // gain 0.4: 40 to the right
    EXPECT_EQ(cursor.cursorPoint(), QPointF(2200, 450));
    EXPECT_EQ(system.events.back().type, Moved);

    system.events.clear();
    shortPress();
    EXPECT_EQ(typesOf(system.events), (Types{Down, Up}));
    EXPECT_EQ(system.opened, 1) << "a click while held opens no second session";

    clock.advance(1s); // past the click series
    system.events.clear();
    hold();
    handler.receiveMousePosition(0, 100);
    release();
    handler.receiveMousePosition(0, 100);
    EXPECT_EQ(typesOf(system.events), (Types{Down, Dragged, Up, Moved}));
}

// What a hold does under cursor control: a drag only while the remote holds the cursor; before
// the first short press and after the 100 s no button goes down, so none can stay down.
TEST_F(ActionsTest, AHoldUnderCursorControlDragsOnlyWhileTheCursorIsHeld) {
    struct Case {
        const char* when;
        std::function<void()> before;
        Types events;
    };
    const std::vector<Case> cases = {
        {"before any short press", [] {}, {}},
        {"within the 100 s", [this] { shortPress(), clock.advance(1s); }, {Down, Dragged, Up}},
        {"after the 100 s ran out",
         [this] { shortPress(), clock.advance(SLActivation::kActivationTime); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        device().setButtonSetting(SLButtonSettingCursorControl);
        c.before();
        system.events.clear();
        hold();
        handler.receiveMousePosition(0, 100);
        release();
        EXPECT_EQ(typesOf(system.events), c.events);
        EXPECT_TRUE(buttonsPaired(system.events));
        device().setButtonSetting(SLButtonSettingBlackout);
        EXPECT_FALSE(cursor.controlling());
    }
    EXPECT_EQ(system.opened, system.closed) << "every session opened is closed again";
    EXPECT_EQ(system.opened, 2) << "no session without a short press";
}

TEST_F(ActionsTest, MovementMovesTheCursorOrTheOverlayByTheButtonSetting) {
    struct Case {
        uint64_t setting;
        bool cursorMoves;
        bool overlayMoves;
    };
    for (const Case c :
         {Case{SLButtonSettingBlackout, false, false}, Case{SLButtonSettingSlideShow, false, false},
          Case{SLButtonSettingCursorControl, true, false}, Case{SLButtonSettingMagnifier, false, true}}) {
        SCOPED_TRACE(c.setting);
        device().setButtonSetting(c.setting);
        cursor.startControlCursor();
        cursor.recenterAtScreen(screen(0));
        overlays.startShowingAtPoint(QPointF(100, 100), SLOverlayControl::Lens);
        handler.receiveMousePosition(50, 50);
        EXPECT_EQ(cursor.cursorPoint() != QPointF(720, 450), c.cursorMoves);
        EXPECT_EQ(overlays.currentCenter() != QPointF(100, 100), c.overlayMoves);
        overlays.dismissControl(SLOverlayControl::Lens);
        cursor.stopControlCursor();
    }
}

TEST_F(ActionsTest, MagnifierShowsOneLensPerScreenThenTheMagnifierWhileHeld) {
    device().setButtonSetting(SLButtonSettingMagnifier);
    shortPress();
    EXPECT_TRUE(active());
    EXPECT_EQ(windowsOf(SLOverlayControl::Lens), 2u);
    EXPECT_EQ(overlays.currentCenter(), QPointF(720, 450));

    handler.receiveMousePosition(100, 0);
    EXPECT_EQ(overlays.currentCenter(), QPointF(760, 450));
    shortPress();
    EXPECT_EQ(windowsOf(SLOverlayControl::Lens), 2u) << "a second press recentres the same lens";
    EXPECT_EQ(overlays.currentCenter(), QPointF(720, 450));
    EXPECT_TRUE(system.events.empty()) << "the cursor never moves under the magnifier";

    hold();
    EXPECT_EQ(windowsOf(SLOverlayControl::Magnifier), 0u);
    clock.advance(SLMagnifierFunction::kMagnifierDelay);
    EXPECT_EQ(windowsOf(SLOverlayControl::Magnifier), 2u);
    release();
    EXPECT_EQ(windowsOf(SLOverlayControl::Magnifier), 0u);
    EXPECT_EQ(windowsOf(SLOverlayControl::Lens), 2u);

    clock.advance(SLActivation::kActivationTime);
    EXPECT_EQ(windowsOf(SLOverlayControl::Lens), 0u);
}

// Within the 50 ms between a hold and the magnifier, whatever ends the hold ends the magnifier.
TEST_F(ActionsTest, AMagnifierDueAfterTheHoldEndedNeverOpens) {
    const std::vector<std::pair<const char*, std::function<void()>>> interruptions = {
        {"hold released", [this] { release(); }},
        {"pointer button", [this] { pointerButton(); }},
        {"setting changed", [this] { device().setButtonSetting(SLButtonSettingCursorControl); }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        SCOPED_TRACE(name);
        device().setButtonSetting(SLButtonSettingMagnifier);
        shortPress();
        hold();
        clock.advance(SLMagnifierFunction::kMagnifierDelay - 1ms);
        interrupt();
        clock.advance(1s);
        EXPECT_EQ(windowsOf(SLOverlayControl::Magnifier), 0u);
        release();
        device().setButtonSetting(SLButtonSettingBlackout);
        EXPECT_EQ(windowsOf(SLOverlayControl::Lens), 0u);
    }
}

// The pointer button takes over from an activation: under each setting what the hot button held
// is given back, and nothing is left on the screen but the pointer.
TEST_F(ActionsTest, ThePointerButtonEndsTheActivationAndWhatItHeld) {
    for (const uint64_t setting : {SLButtonSettingCursorControl, SLButtonSettingMagnifier}) {
        SCOPED_TRACE(setting);
        device().setButtonSetting(setting);
        shortPress();
        clock.advance(1s);
        hold();
        clock.advance(1s);
        system.events.clear();
        handler.didPressPointerButton(true);
        EXPECT_FALSE(active());
        EXPECT_FALSE(cursor.controlling());
        EXPECT_EQ(windowsOf(SLOverlayControl::Lens), 0u);
        EXPECT_EQ(windowsOf(SLOverlayControl::Magnifier), 0u);
        EXPECT_EQ(windowsOf(SLOverlayControl::Pointer), 2u);
        EXPECT_EQ(typesOf(system.events), setting == SLButtonSettingCursorControl ? Types{Up} : Types{});
        release();
        handler.didPressPointerButton(false);
        EXPECT_EQ(windowsOf(SLOverlayControl::Pointer), 0u);
        EXPECT_EQ(typesOf(system.events), setting == SLButtonSettingCursorControl ? Types{Up} : Types{});
    }
}

TEST_F(ActionsTest, ChangingTheButtonSettingEndsTheOldFunctionAtOnce) {
    device().setButtonSetting(SLButtonSettingMagnifier);
    shortPress();
    hold();
    clock.advance(SLMagnifierFunction::kMagnifierDelay);
    ASSERT_EQ(windowsOf(SLOverlayControl::Magnifier), 2u);
    device().setButtonSetting(SLButtonSettingCursorControl);
    EXPECT_EQ(windowsOf(SLOverlayControl::Magnifier), 0u);
    EXPECT_EQ(windowsOf(SLOverlayControl::Lens), 0u);
    release();

    shortPress();
    hold();
    system.events.clear();
    device().setButtonSetting(SLButtonSettingHighlighter);
    EXPECT_FALSE(cursor.controlling());
    EXPECT_EQ(typesOf(system.events), Types{Up});
    release();
    EXPECT_EQ(typesOf(system.events), Types{Up}) << "the release after the change sends nothing";
    EXPECT_EQ(std::pair(system.opened, system.closed), std::pair(1, 1)) << "one session, closed on release";
}

TEST_F(ActionsTest, EndingTheAppInTheMiddleOfADragLiftsTheButtonAndGivesTheCursorBack) {
    device().setButtonSetting(SLButtonSettingCursorControl);
    shortPress();
    clock.advance(1s);
    hold();
    handler.receiveMousePosition(0, 100);
    dispatcher.end();
    EXPECT_EQ(typesOf(system.events).back(), Up);
    EXPECT_TRUE(buttonsPaired(system.events));
    EXPECT_FALSE(cursor.controlling());
    EXPECT_EQ(system.closed, 1);
}
