#include "ui/controls/SLHyperlinkButton.h"
#include "ui/controls/SLOptionButton.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTabButton.h"
#include "ui/windows/SLAlertButton.h"
#include "ui/windows/SLWindow.h"

#include "UiTestSupport.h"
#include "VirtualScheduler.h"
#include "platform/core/Scheduler.h"

#include <QEnterEvent>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// A round button in an active window, with a virtual clock for the half-second guard.
struct ButtonFixture : ::testing::Test {
    VirtualScheduler clock;
    SLScopedMainScheduler installed{clock};
    QWidget window;
    SLRoundButton* button = new SLRoundButton(&window);
    int clicks = 0;
    ButtonFixture() {
        button->setGeometry(10, 10, 100, 32);
        button->setAction([this](SLButton*) { ++clicks; });
        showActive(window, {200, 100});
    }
    void click() { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(50, 16)); }
    void enter() {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &event);
    }
};

} // namespace

TEST_F(ButtonFixture, TwoClicksWithinHalfASecondRunTheActionOnce) {
    struct Case {
        std::chrono::milliseconds gap;
        int clicks;
    } cases[] = {{300ms, 1}, {499ms, 1}, {600ms, 2}};
    for (const Case& c : cases) {
        clock.advance(1s);
        clicks = 0;
        click();
        clock.advance(c.gap);
        click();
        EXPECT_EQ(clicks, c.clicks) << c.gap.count() << " ms apart";
    }
}

TEST_F(ButtonFixture, PressLightsTheButtonAndDraggingOutAndReleasingRunsNothing) {
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 16));
    EXPECT_TRUE(button->mouseDown());
    EXPECT_TRUE(button->highlighted());
    QMouseEvent out(QEvent::MouseMove, QPointF(150, 16), button->mapToGlobal(QPointF(150, 16)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &out);
    EXPECT_FALSE(button->highlighted());
    EXPECT_TRUE(button->mouseDown());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(150, 16));
    EXPECT_FALSE(button->mouseDown());
    EXPECT_FALSE(button->highlighted());
    EXPECT_FALSE(button->mouseIn());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonFixture, HoverFollowsThePointerAndHidingForgetsIt) {
    enter();
    EXPECT_TRUE(button->mouseIn());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->mouseIn());
    enter();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 16));
    button->hide();
    EXPECT_FALSE(button->mouseIn());
    EXPECT_FALSE(button->highlighted());
    EXPECT_FALSE(button->mouseDown());
}

TEST_F(ButtonFixture, AnInertButtonKeepsItsLookAndIgnoresThePointer) {
    button->setSelected(true);
    button->setUserInteractiveEnabled(false);
    enter();
    click();
    EXPECT_FALSE(button->mouseIn());
    EXPECT_TRUE(button->selected());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonFixture, AButtonInAWindowThatIsNotActiveChangesItsLookButDoesNothing) {
    QWidget other;
    showActive(other, {50, 50});
    ASSERT_FALSE(window.isActiveWindow());
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 16));
    EXPECT_TRUE(button->highlighted());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 16));
    EXPECT_TRUE(button->mouseIn());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonFixture, AButtonWithoutAnActionOnlyChangesItsLook) {
    button->setAction({});
    click();
    EXPECT_FALSE(button->actionTooSoon());
    EXPECT_TRUE(button->mouseIn());
}

TEST_F(ButtonFixture, TheKeyboardClickIsGuardedLikeThePointers) {
    button->performClick();
    button->performClick();
    EXPECT_EQ(clicks, 1);
    clock.advance(500ms);
    click();
    EXPECT_EQ(clicks, 2);
}

TEST(SLHyperlinkButton, ShowsThePointingHandOverIt) {
    SLHyperlinkButton link;
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    SLRoundButton round;
    EXPECT_EQ(round.cursor().shape(), Qt::ArrowCursor);
}

TEST(SLAlertButton, WhileThePointerIsOverItTheWindowCannotBeDragged) {
    SLWindow window;
    window.setMovableByWindowBackground(true);
    auto* button = new SLAlertButton(&window);
    button->setMouseIn(true);
    EXPECT_FALSE(window.movable());
    EXPECT_FALSE(window.movableByWindowBackground());
    button->setMouseIn(false);
    EXPECT_TRUE(window.movable());
    EXPECT_TRUE(window.movableByWindowBackground());
    // Hidden while the pointer was over it, it gives the window back its drag.
    window.show();
    button->setMouseIn(true);
    button->hide();
    EXPECT_TRUE(window.movable());
}

namespace {

// Three buttons of one kind in a column of a parent, each counting its presses.
struct KeyboardFixture : ::testing::Test {
    VirtualScheduler clock;
    SLScopedMainScheduler installed{clock};
    QWidget window;
    QList<SLButton*> buttons;
    QList<int> presses{0, 0, 0};
    template <typename Button> void make() {
        for (int i = 0; i < 3; ++i) {
            auto* button = new Button(&window);
            button->setGeometry(10, 10 + 40 * i, 100, 32);
            button->setAction([this, i](SLButton* b) {
                ++presses[i];
                for (SLButton* other : buttons)
                    other->setSelected(other == b);
            });
            buttons.append(button);
        }
        buttons[0]->setSelected(true);
        showActive(window, {200, 160});
    }
};

} // namespace

TEST_F(KeyboardFixture, SpacePressesEveryKindReturnOnlyPushButtonsAndLinks) {
    struct Case {
        SLButton* button;
        bool returnPresses;
    } cases[] = {{new SLRoundButton(&window), true},
                 {new SLHyperlinkButton(&window), true},
                 {new SLOptionButton(&window), false},
                 {new SLTabButton(&window), false}};
    showActive(window, {200, 160});
    for (const Case& c : cases) {
        int pressed = 0;
        c.button->setAction([&pressed](SLButton*) { ++pressed; });
        QTest::keyClick(c.button, Qt::Key_Space);
        EXPECT_EQ(pressed, 1) << int(c.button->kind());
        clock.advance(std::chrono::seconds(1));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(c.button, &enter);
        EXPECT_EQ(pressed, c.returnPresses ? 2 : 1) << int(c.button->kind());
        // What a button leaves goes on to its window (the OK of the page).
        EXPECT_EQ(enter.isAccepted(), c.returnPresses) << int(c.button->kind());
    }
}

TEST_F(KeyboardFixture, ArrowsMoveTheChoiceAndTheFocusAlongTheGroupAndStopAtItsEnds) {
    make<SLOptionButton>();
    buttons[0]->setFocus(Qt::TabFocusReason);
    struct Case {
        Qt::Key key;
        int focused;
    } cases[] = {{Qt::Key_Down, 1}, {Qt::Key_Right, 2}, {Qt::Key_Down, 2},
                 {Qt::Key_Up, 1},   {Qt::Key_Left, 0},  {Qt::Key_Up, 0}};
    for (const Case& c : cases) {
        clock.advance(std::chrono::seconds(1));
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(QApplication::focusWidget(), buttons[c.focused]) << c.key;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(buttons[i]->selected(), i == c.focused) << c.key;
    }
    EXPECT_EQ(presses, (QList<int>{1, 2, 1}));
}

TEST_F(KeyboardFixture, AGroupIsOneStopOfTabAtItsChoiceAndAHiddenOrPushButtonIsNoChoice) {
    make<SLOptionButton>();
    auto* after = new SLRoundButton(&window);
    after->show();
    buttons[1]->performClick();
    EXPECT_FALSE(buttons[0]->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(buttons[1]->focusPolicy() & Qt::TabFocus);
    buttons[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(buttons[1], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    buttons[2]->hide();
    EXPECT_EQ(buttons[1]->neighbourChoice(Qt::Key_Down), nullptr);
    buttons[0]->setKind(SLButton::Kind::PushButton);
    EXPECT_EQ(buttons[1]->neighbourChoice(Qt::Key_Up), nullptr);
}
