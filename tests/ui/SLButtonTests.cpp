#include "ui/controls/SLHyperlinkButton.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/windows/SLAlertButton.h"
#include "ui/windows/SLWindow.h"

#include "UiTestSupport.h"
#include "VirtualScheduler.h"
#include "platform/core/Scheduler.h"

#include <QEnterEvent>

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
