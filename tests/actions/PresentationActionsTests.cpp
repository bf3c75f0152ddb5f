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

// LibreOffice stops answering while the hot button is pressed again and again: nothing waits for
// it (the pointer button still shows the pointer at once), and when it answers again every press
// acts once, in order, each finding the show as the one before left it.
TEST_F(PresentationActionsTest, WhileImpressStopsAnsweringThePointerStillShowsAndEachPressActsOnceLater) {
    desktop.startSoffice();
    device().setButtonSetting(SLButtonSettingSlideShow);
    worker.hold();
    for (int press = 0; press < 3; ++press) {
        shortPress();
        clock.advance(1s);
    }
    handler.didPressPointerButton(true);
    EXPECT_EQ(windowsOf(SLOverlayControl::Pointer), 2u) << "the pointer waited for LibreOffice";
    handler.didPressPointerButton(false);
    EXPECT_TRUE(desktop.impress->log.empty());
    EXPECT_EQ(worker.waiting(), 3u);

    worker.release();
    EXPECT_EQ(desktop.impress->log, (Log{"activate", "startShow", "endShow", "activate", "startShow"}));
}

// Blackout presses while LibreOffice does not answer: the first press starts the show, the
// second blacks it; the first one's late answer (black it 50 ms after the start) is not acted on
// as well, so the show is blacked once, not blacked and unblacked.
TEST_F(PresentationActionsTest, ALateBlackoutAnswerAfterANewerPressDoesNotActAgain) {
    desktop.startSoffice();
    worker.hold();
    shortPress();
    clock.advance(SLBlackoutFunction::kShortPressHoldOff);
    shortPress();
    EXPECT_TRUE(desktop.impress->log.empty());

    worker.release();
    clock.advance(1s);
    EXPECT_EQ(desktop.impress->log, (Log{"activate", "startShow", "activate", "blankScreen 0"}));
    EXPECT_FALSE(blackout.isShowing());
}

// With no presentation program open, a blackout on its way when the pointer button takes over
// does not cover the screen afterwards; nor does one still on its way when the setting changes.
TEST_F(PresentationActionsTest, AnOwnBlackoutOnItsWayIsDroppedWhenThePointerOrASettingTakesOver) {
    const std::vector<std::pair<const char*, std::function<void()>>> takeovers = {
        {"pointer button", [&] { pointerButton(); }},
        {"setting change", [&] { device().setButtonSetting(SLButtonSettingCursorControl); }},
    };
    for (const auto& [name, takeover] : takeovers) {
        SCOPED_TRACE(name);
        device().setButtonSetting(SLButtonSettingBlackout);
        clock.advance(1s);
        worker.hold();
        shortPress();
        takeover();
        worker.release();
        EXPECT_FALSE(blackout.isShowing());
    }
}

// The highlighter while LibreOffice does not answer: its press waits for the answer and nothing
// else does; two presses meanwhile ready the pen once; an answer that comes after the pointer
// button took over readies nothing; a hold released before its answer leaves no button down.
TEST_F(PresentationActionsTest, TheHighlighterActsOnTheLatestAnswerOnly) {
    desktop.startSoffice();
    desktop.impress->show = {true, false};
    desktop.bringToFront();
    device().setButtonSetting(SLButtonSettingHighlighter);

    worker.hold();
    shortPress();
    shortPress();
    EXPECT_FALSE(cursor.controlling()) << "nothing before the answer";
    worker.release();
    EXPECT_TRUE(cursor.controlling());
    EXPECT_EQ(desktop.impress->log, (Log{"setUsePen true"})) << "the pen turned on once";

    clock.advance(1s);
    system.events.clear();
    worker.hold();
    hold();
    release();
    worker.release();
    EXPECT_TRUE(system.events.empty()) << "no drag starts after its release";

    clock.advance(SLActivation::kActivationTime);
    desktop.impress->show = {};
    worker.hold();
    shortPress();
    handler.didPressPointerButton(true);
    EXPECT_EQ(windowsOf(SLOverlayControl::Pointer), 2u) << "the pointer did not wait";
    worker.release();
    EXPECT_FALSE(active()) << "the late answer readies no pen";
    EXPECT_EQ(windowsOf(SLOverlayControl::Pen), 0u);
    handler.didPressPointerButton(false);
}
