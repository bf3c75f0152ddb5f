#include "ui/windows/SLAlertViewController.h"

#include "localization/SLLocalizedStringManager.h"
#include "ui/controls/SLTextField.h"
#include "ui/windows/SLAlertButton.h"
#include "ui/windows/SLWindow.h"

#include "AlertTestSupport.h"
#include "UiTestSupport.h"

#include <QLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

enum class Answer { ClickButton1, ClickButton2, Return, Escape };

void give(SLAlertViewController* alert, Answer answer) {
    switch (answer) {
    case Answer::ClickButton1:
        QTest::mouseClick(alert->button1(), Qt::LeftButton);
        break;
    case Answer::ClickButton2:
        QTest::mouseClick(alert->button2(), Qt::LeftButton);
        break;
    case Answer::Return:
        QTest::keyClick(alert, Qt::Key_Return);
        break;
    case Answer::Escape:
        QTest::keyClick(alert, Qt::Key_Escape);
        break;
    }
}

QString text(const char* key) {
    return SLLocalizedStringManager::sharedInstance().localizedStringAtKey(key);
}

} // namespace

TEST(SLAlertViewController, YesNoAnswersTrueExactlyForYesByClickOrKey) {
    struct Case {
        Answer answer;
        bool yes;
    } cases[] = {{Answer::ClickButton2, true},
                 {Answer::ClickButton1, false},
                 {Answer::Return, true},
                 {Answer::Escape, false}};
    for (const Case& c : cases) {
        whenShown([&c](SLAlertViewController* alert) {
            EXPECT_EQ(alert->button1()->localizedText(), text("SL030"));
            EXPECT_EQ(alert->button2()->localizedText(), text("SL029"));
            give(alert, c.answer);
        });
        std::optional<bool> heard;
        SLAlertViewController::showWithYesNoButtonAlertTitle(
            "Quit", "Do you really want to quit?", [&](SLAlertViewController*, bool yes) { heard = yes; });
        EXPECT_EQ(heard, c.yes) << int(c.answer);
    }
}

TEST(SLAlertViewController, TwoButtonDialogAnswersTrueForTheFirst) {
    struct Case {
        Answer answer;
        bool first;
    } cases[] = {{Answer::ClickButton1, true},
                 {Answer::ClickButton2, false},
                 {Answer::Return, true},
                 {Answer::Escape, false}};
    for (const Case& c : cases) {
        whenShown([&c](SLAlertViewController* alert) {
            EXPECT_EQ(alert->button1()->localizedText(), QString("Keep"));
            give(alert, c.answer);
        });
        std::optional<bool> heard;
        SLAlertViewController::showAlertTitle("Title", "Message", "Keep", "Drop",
                                              [&](SLAlertViewController*, bool first) { heard = first; });
        EXPECT_EQ(heard, c.first) << int(c.answer);
    }
}

TEST(SLAlertViewController, OkDialogHasOneCentredOkButtonAndEveryAnswerIsTrue) {
    for (Answer answer : {Answer::ClickButton1, Answer::Return, Answer::Escape}) {
        whenShown([answer](SLAlertViewController* alert) {
            EXPECT_EQ(alert->button2(), nullptr);
            EXPECT_EQ(alert->button1()->localizedText(), text("SL014"));
            const QRect button = alert->button1()->geometry();
            EXPECT_NEAR(button.center().x(), alert->width() / 2, 1);
            give(alert, answer);
        });
        std::optional<bool> heard;
        SLAlertViewController::showWithOKButtonAlertTitle(
            "Title", "Message", [&](SLAlertViewController*, bool ok) { heard = ok; });
        EXPECT_EQ(heard, true) << int(answer);
    }
}

TEST(SLAlertViewController, CallerWaitsInAnEventLoopAndTheBlockRunsBeforeTheReturn) {
    std::vector<std::string> order;
    QTimer::singleShot(0, [&] { order.push_back("event loop ran inside"); });
    whenShown([&](SLAlertViewController* alert) {
        EXPECT_TRUE(alert->isShown());
        EXPECT_EQ(alert->alertWindow()->windowModality(), Qt::ApplicationModal);
        // Every other window of the application is blocked while the dialog runs.
        EXPECT_EQ(QApplication::activeModalWidget(), alert->alertWindow());
        EXPECT_EQ(alert->alertWindow()->width(), SLAlertViewController::kContentWidth);
        give(alert, Answer::ClickButton1);
    });
    auto alert = SLAlertViewController::showWithOKButtonAlertTitle(
        "Title", "Message", [&](SLAlertViewController* answered, bool) {
            EXPECT_FALSE(answered->isShown());
            order.push_back("block");
        });
    order.push_back("returned");
    EXPECT_EQ(order, (std::vector<std::string>{"event loop ran inside", "block", "returned"}));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertWindow(), nullptr);
    EXPECT_EQ(shownAlert(), nullptr);
}

TEST(SLAlertViewController, TheWindowBehindBecomesActiveAgain) {
    QWidget behind;
    showActive(behind, {300, 200});
    whenShown([](SLAlertViewController* alert) { give(alert, Answer::Return); });
    SLAlertViewController::showWithOKButtonAlertTitle("Title", "Message", nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return behind.isActiveWindow(); }, 2000));
}

TEST(SLAlertViewController, ADoubleClickAnswersOnce) {
    int answers = 0;
    whenShown([](SLAlertViewController* alert) {
        SLAlertButton* button = alert->button1();
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    SLAlertViewController::showAlertTitle("Title", "Message", "A", "B",
                                          [&](SLAlertViewController*, bool) { ++answers; });
    EXPECT_EQ(answers, 1);
}

TEST(SLAlertViewController, LongMessagesWrapAndTheDialogGrowsToShowThem) {
    SLAlertViewController shortOne(false, "Title", "One line.", nullptr);
    const QString longText = QString("A sentence that goes on. ").repeated(12);
    SLAlertViewController longOne(false, "Title", longText, nullptr);
    const int shortHeight = shortOne.layout()->totalHeightForWidth(SLAlertViewController::kContentWidth);
    const int longHeight = longOne.layout()->totalHeightForWidth(SLAlertViewController::kContentWidth);
    EXPECT_GT(longHeight, shortHeight + 3 * QFontMetrics(longOne.textField()->font()).height());
    EXPECT_EQ(longOne.textField()->sizeHint().width(), SLTextField::kWrappingWidth);
}

TEST(SLAlertViewController, DismissOutsideTheLoopOnlyClearsShown) {
    SLAlertViewController alert(true, "Title", "Message", nullptr);
    alert.dismiss();
    EXPECT_FALSE(alert.isShown());
}
