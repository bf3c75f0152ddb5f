#include "ActionsFixture.h"
#include "FakeImpressDesktop.h"
#include "actions/SLBlackoutFunction.h"
#include "overlay/SLBlackoutWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// The actions with Impress behind the PowerPoint role.
class PresentationActionsTest : public ActionsTest {
  protected:
    using Log = std::vector<std::string>;
    FakeImpressDesktop desktop;
};

} // namespace

TEST_F(PresentationActionsTest, SlideShowSettingStartsThenStopsOnceAcrossTheShortPressReset) {
    desktop.startSoffice();
    device().setButtonSetting(SLButtonSettingSlideShow);
    shortPress();
    EXPECT_EQ(desktop.impress->log, (Log{"activate", "startShow"}));
    clock.advance(1s);
    EXPECT_EQ(desktop.impress->log.size(), 2u) << "the button's release runs nothing";
    shortPress();
    EXPECT_EQ(desktop.impress->log.back(), "endShow");
    EXPECT_EQ(desktop.impress->log.size(), 3u);
}

TEST_F(PresentationActionsTest, BlackoutStartsAStoppedShowThenBlacksItFiftyMillisecondsLater) {
    desktop.startSoffice();
    handler.didPressHotButton(SLHotButtonState::Short);
    EXPECT_EQ(desktop.impress->log, (Log{"activate", "startShow"}));
    clock.advance(SLBlackoutFunction::kStartThenBlackDelay);
    EXPECT_EQ(desktop.impress->log, (Log{"activate", "startShow", "activate", "blankScreen 0"}));
    EXPECT_FALSE(blackout.isShowing());
    clock.advance(1s);
    shortPress(); // a running show: black again toggles back
    EXPECT_EQ(desktop.impress->log.back(), "resume");
}

TEST_F(PresentationActionsTest, BlackoutWithoutAPresentationApplicationBlacksThePresentationScreen) {
    device().setPresentDesktop(SLPresentDesktop::FirstExtended);
    shortPress();
    ASSERT_TRUE(blackout.isShowing());
    EXPECT_EQ(blackout.window()->geometry(), QRect(1440, 0, 1440, 900));
    EXPECT_TRUE(desktop.impress->log.empty());

    shortPress();
    EXPECT_TRUE(blackout.isShowing()) << "a press within 200 ms is the same press";
    clock.advance(SLBlackoutFunction::kShortPressHoldOff);
    shortPress();
    EXPECT_FALSE(blackout.isShowing()) << "the next short press lifts it";
}

TEST_F(PresentationActionsTest, TheBlackoutIsLiftedByThePointerASettingChangeEscapeAndAClick) {
    const std::vector<std::pair<const char*, std::function<void()>>> lifts = {
        {"pointer button", [&] { pointerButton(); }},
        {"setting change", [&] { device().setButtonSetting(SLButtonSettingCursorControl); }},
        {"escape",
         [&] {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(blackout.window(), &escape);
         }},
        {"click",
         [&] {
             QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(blackout.window(), &click);
         }},
    };
    for (const auto& [name, lift] : lifts) {
        SCOPED_TRACE(name);
        device().setButtonSetting(SLButtonSettingBlackout);
        clock.advance(1s);
        shortPress();
        ASSERT_TRUE(blackout.isShowing());
        lift();
        EXPECT_FALSE(blackout.isShowing());
    }
}

TEST_F(PresentationActionsTest, HighlighterTakesTheCursorOnlyWithAShowAndTurnsThePenOnAndOff) {
    device().setButtonSetting(SLButtonSettingHighlighter);
    shortPress();
    EXPECT_FALSE(cursor.controlling()) << "no presentation application: the cursor stays free";
    hold();
    release();
    EXPECT_TRUE(system.events.empty()) << "nor does a hold press a button";
    clock.advance(SLActivation::kActivationTime);

    desktop.startSoffice();
    desktop.impress->show = {true, false};
    desktop.bringToFront();
    // The activation comes first and takes the cursor; the press then finds all it needs for the pen.
    shortPress();
    EXPECT_TRUE(cursor.controlling());
    EXPECT_EQ(desktop.impress->log, (Log{"setUsePen true"}));

    clock.advance(1s);
    system.events.clear();
    hold();
    handler.receiveMousePosition(0, 100);
    release();
    ASSERT_GE(system.events.size(), 3u);
    EXPECT_EQ(system.events[0].type, SLMouseEvent::LeftMouseDown);
    EXPECT_EQ(system.events[1].type, SLMouseEvent::LeftMouseDragged);
    EXPECT_EQ(system.events.back().type, SLMouseEvent::LeftMouseUp);

    clock.advance(SLActivation::kActivationTime);
    EXPECT_FALSE(cursor.controlling());
    EXPECT_EQ(desktop.impress->log.back(), "setUsePen false");
}

TEST_F(PresentationActionsTest, EndOfHighlighterActivationSendsTheArrowEvenAfterTheShowStopped) {
    desktop.startSoffice();
    desktop.impress->show = {true, false};
    desktop.bringToFront();
    device().setButtonSetting(SLButtonSettingHighlighter);
    shortPress();
    EXPECT_EQ(desktop.impress->log, (Log{"setUsePen true"}));
    desktop.impress->show = {};
    clock.advance(SLActivation::kActivationTime);
    EXPECT_EQ(desktop.impress->log, (Log{"setUsePen true", "setUsePen false"}));
}

TEST_F(PresentationActionsTest, ThePointerButtonDuringTheHighlighterEndsTheDragAndBringsTheArrowBack) {
    desktop.startSoffice();
    desktop.impress->show = {true, false};
    desktop.bringToFront();
    device().setButtonSetting(SLButtonSettingHighlighter);
    shortPress();
    clock.advance(1s);
    hold();
    system.events.clear();
    handler.didPressPointerButton(true);
    EXPECT_EQ(desktop.impress->log.back(), "setUsePen false");
    EXPECT_FALSE(cursor.controlling());
    ASSERT_EQ(system.events.size(), 1u);
    EXPECT_EQ(system.events[0].type, SLMouseEvent::LeftMouseUp);
    release();
    EXPECT_EQ(system.events.size(), 1u);
}
