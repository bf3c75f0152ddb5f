#include "ui/windows/SLProgressWindowController.h"

#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/windows/SLProgressView.h"
#include "ui/windows/SLProgressViewController.h"
#include "ui/windows/SLProgressWindow.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

int bluePixelsAcross(SLProgressView* bar) {
    const QImage image = grabbed(*bar);
    const int row = int(image.height() / 2);
    int filled = 0;
    for (int x = 0; x < image.width(); ++x)
        filled += sameColor(image.pixelColor(x, row), SLTheme::themeBlueColor()) ? 1 : 0;
    return filled;
}

} // namespace

TEST(SLProgressWindowController, ProgressShowsAsWholePercentAndFillsItsShareOfTheBar) {
    SLProgressWindowController controller;
    controller.showWithComplete(nullptr);
    SLProgressViewController* content = controller.contentViewController();
    controller.setProgress(0.374);
    EXPECT_EQ(content->percentageLabel()->text(), QString("37%"));
    SLProgressView* bar = content->progressView();
    EXPECT_DOUBLE_EQ(bar->progress(), 0.374);
    const double ratio = bar->grab().devicePixelRatio();
    EXPECT_NEAR(bluePixelsAcross(bar), (bar->width() - 4) * 0.374 * ratio, 1.0);
    EXPECT_FALSE(bar->busy());
}

TEST(SLProgressWindowController, PercentageTextTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double fraction;
        const char* text;
    } cases[] = {{0, "0%"},     {0.004, "0%"}, {0.374, "37%"}, {0.999, "100%"}, {1, "100%"},
                 {1.7, "100%"}, {-1, ""},      {nan, ""},      {inf, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(SLProgressWindowController::percentageText(c.fraction), QString(c.text)) << c.fraction;
}

TEST(SLProgressWindowController, UnknownTotalRunsTheBusyBarWithoutANumber) {
    SLProgressWindowController controller;
    controller.showWithComplete(nullptr);
    SLProgressView* bar = controller.contentViewController()->progressView();
    // The download library reports a total of -1 while the server has not said the length.
    controller.setProgress(2048.0 / -1.0);
    EXPECT_TRUE(bar->busy());
    EXPECT_TRUE(controller.contentViewController()->percentageLabel()->text().isEmpty());
    const QImage first = grabbed(*bar);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grabbed(*bar) != first; }, 2000))
        << "the busy bar does not move";
    controller.setProgress(0.5);
    EXPECT_FALSE(bar->busy());
    EXPECT_EQ(controller.contentViewController()->percentageLabel()->text(), QString("50%"));
}

TEST(SLProgressWindowController, CancelTellsTheResponseAndClosesTheWindow) {
    SLProgressWindowController controller;
    int cancelled = 0;
    controller.showWithComplete([&](SLProgressWindowController* c, bool userCancelled) {
        EXPECT_EQ(c, &controller);
        cancelled += userCancelled ? 1 : 0;
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller.window()));
    EXPECT_TRUE(controller.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QTest::mouseClick(controller.contentViewController()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(controller.window()->isVisible());
}

TEST(SLProgressWindowController, TheResponseMayDropTheController) {
    auto controller = std::make_unique<SLProgressWindowController>();
    bool heard = false;
    controller->showWithComplete([&](SLProgressWindowController*, bool) {
        heard = true;
        controller.reset();
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
    QTest::mouseClick(controller->contentViewController()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(heard);
    EXPECT_EQ(controller, nullptr);
    QTest::qWait(20); // the window is freed from the event loop
}

TEST(SLProgressWindowController, WindowMovesWhenItsBackgroundIsDragged) {
    SLProgressWindowController controller;
    controller.showWithComplete(nullptr);
    SLProgressWindow* window = controller.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QPoint start = window->pos();
    const QPoint grip(6, 6); // background, outside every control
    const QPoint global = window->mapToGlobal(grip);
    QMouseEvent press(QEvent::MouseButtonPress, grip, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent move(QEvent::MouseMove, grip + QPoint(40, 25), global + QPoint(40, 25), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, grip + QPoint(40, 25), global + QPoint(40, 25),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &release);
    EXPECT_EQ(window->pos(), start + QPoint(40, 25));
}
