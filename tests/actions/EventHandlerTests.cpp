#include "ActionsFixture.h"

namespace {

std::vector<SLMouseEvent::Type> typesOf(const std::vector<SLMouseEvent>& events) {
    std::vector<SLMouseEvent::Type> types;
    for (const SLMouseEvent& event : events)
        types.push_back(event.type);
    return types;
}

} // namespace

TEST_F(ActionsTest, CursorControlTakesRecentresClicksAndDragsOnlyWhileHeld) {
    device().setButtonSetting(SLButtonSettingCursorControl);
    device().setPresentDesktop(1);
    shortPress();
    EXPECT_TRUE(cursor.controlling());
    EXPECT_EQ(system.opened, 1) << "the injector's session opens when the cursor is taken";
    EXPECT_EQ(cursor.cursorPoint(), QPointF(2160, 450)) << "the centre of the chosen (extended) screen";

    handler.receiveMousePosition(100, 0); // gain 0.4: 40 to the right
    EXPECT_EQ(cursor.cursorPoint(), QPointF(2200, 450));
    EXPECT_EQ(system.events.back().type, SLMouseEvent::MouseMoved);

    system.events.clear();
    shortPress();
    EXPECT_EQ(typesOf(system.events), (std::vector{SLMouseEvent::LeftMouseDown, SLMouseEvent::LeftMouseUp}));
    EXPECT_EQ(system.opened, 1) << "a click while held opens no second session";

    clock.advance(1s); // past the click series
    system.events.clear();
    handler.didPressHotButton(2);
    handler.receiveMousePosition(0, 100);
    handler.didPressHotButton(0);
    handler.receiveMousePosition(0, 100);
    EXPECT_EQ(typesOf(system.events),
              (std::vector{SLMouseEvent::LeftMouseDown, SLMouseEvent::LeftMouseDragged,
                           SLMouseEvent::LeftMouseUp, SLMouseEvent::MouseMoved}));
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
        overlays.startShowingAtPoint(QPointF(100, 100), SLOverlayControlLens);
        handler.receiveMousePosition(50, 50);
        EXPECT_EQ(cursor.cursorPoint() != QPointF(720, 450), c.cursorMoves);
        EXPECT_EQ(overlays.currentCenter() != QPointF(100, 100), c.overlayMoves);
        overlays.dismissControl(SLOverlayControlLens);
    }
}

TEST_F(ActionsTest, MagnifierShowsTheLensThenTheMagnifierWhileHeld) {
    device().setButtonSetting(SLButtonSettingMagnifier);
    shortPress();
    EXPECT_EQ(handler.activate().get(), 1);
    EXPECT_GE(windowsOf(SLOverlayControlLens), 2u);
    EXPECT_EQ(overlays.currentCenter(), QPointF(720, 450));

    handler.receiveMousePosition(100, 0);
    EXPECT_EQ(overlays.currentCenter(), QPointF(760, 450));
    EXPECT_TRUE(system.events.empty()) << "the cursor never moves under the magnifier";

    handler.didPressHotButton(2);
    EXPECT_EQ(windowsOf(SLOverlayControlMagnifier), 0u);
    clock.advance(50ms);
    EXPECT_EQ(windowsOf(SLOverlayControlMagnifier), 2u);
    handler.didPressHotButton(0);
    EXPECT_EQ(windowsOf(SLOverlayControlMagnifier), 0u);
    EXPECT_GE(windowsOf(SLOverlayControlLens), 2u);

    clock.advance(SLHIDEventHandler::kActivationTime);
    EXPECT_EQ(windowsOf(SLOverlayControlLens), 0u);
}

TEST_F(ActionsTest, ChangingTheButtonSettingClosesOverlaysEndsTheDragAndReleasesTheCursor) {
    device().setButtonSetting(SLButtonSettingMagnifier);
    shortPress();
    handler.didPressHotButton(2);
    clock.advance(50ms);
    ASSERT_EQ(windowsOf(SLOverlayControlMagnifier), 2u);
    cursor.startControlCursor();
    cursor.performDragStart();
    system.events.clear();

    device().setButtonSetting(SLButtonSettingCursorControl);
    EXPECT_EQ(windowsOf(SLOverlayControlMagnifier), 0u);
    EXPECT_EQ(windowsOf(SLOverlayControlLens), 0u);
    EXPECT_FALSE(cursor.controlling());
    EXPECT_EQ(typesOf(system.events), std::vector{SLMouseEvent::LeftMouseUp});
    EXPECT_EQ(std::pair(system.opened, system.closed), std::pair(1, 1)) << "one session, closed on release";
}
