#include "ui/controls/SLEmptyViewController.h"
#include "ui/controls/SLFlippedView.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLScrollView.h"
#include "ui/controls/SLScrollViewDelegate.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"

#include "localization/SLLocalizedStringManager.h"

#include "UiTestSupport.h"

#include <QBoxLayout>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A list that makes one row per item of its delegate, as the pages' lists do.
class RowList : public SLScrollView {
  public:
    void reloadData() override {
        SLScrollView::reloadData();
        auto* column = documentView()->layout() != nullptr
                           ? static_cast<QVBoxLayout*>(documentView()->layout())
                           : new QVBoxLayout(documentView());
        for (const QVariant& item : delegate()->dataArrayScrollView(this)) {
            auto* row = new SLTextField;
            row->setText(item.toString());
            column->addWidget(row);
        }
    }
};

struct Items : SLScrollViewDelegate {
    QVariantList items;
    QVariantList dataArrayScrollView(SLScrollView*) override { return items; }
};

} // namespace

TEST(SLScrollView, ReloadReplacesEveryRowAndTheDocumentTakesTheVisibleWidth) {
    RowList list;
    Items items;
    list.setDelegate(&items);
    EXPECT_EQ(list.objectName(), QString("ScrollView"));
    EXPECT_EQ(list.documentView()->objectName(), QString("Content container"));
    items.items = {"one", "two", "three"};
    list.reloadData();
    QPointer<QWidget> first = list.documentView()->findChildren<SLTextField*>().value(0);
    items.items = {"four"};
    list.reloadData();
    const auto rows = list.documentView()->findChildren<SLTextField*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front()->text(), QString("four"));
    QTest::qWait(10);
    EXPECT_TRUE(first.isNull()) << "a removed row is freed";
    showActive(list, {240, 120});
    EXPECT_EQ(list.documentView()->width(), list.viewport()->width());
}

TEST(SLTextField, WrappingFieldIs196WideAndAsTallAsItsText) {
    SLTextField field;
    field.setWraps(true);
    field.setText("Short.");
    const QSize one = field.sizeHint();
    EXPECT_EQ(one.width(), SLTextField::kWrappingWidth);
    field.setText(QString("A longer text that needs several lines at this width. ").repeated(4));
    EXPECT_EQ(field.sizeHint().width(), SLTextField::kWrappingWidth);
    EXPECT_GE(field.sizeHint().height(), 4 * one.height());
}

TEST(SLTextField, ASingleLineIsNeverSqueezedAndTheKeyShowsItsText) {
    SLTextField field;
    field.setLocalizedKey("SL012");
    EXPECT_EQ(field.text(), SLLocalizedStringManager::sharedInstance().localizedStringAtKey("SL012"));
    EXPECT_EQ(field.localizedKey(), QString("SL012"));
    EXPECT_EQ(field.minimumSizeHint().width(), field.sizeHint().width());
    EXPECT_GE(field.sizeHint().width(), QFontMetrics(field.font()).horizontalAdvance(field.text()));
}

TEST(SLButton, ANewLabelTextMakesTheLayoutGiveTheButtonRoomForIt) {
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    auto* button = new SLRoundButton;
    row->addWidget(button);
    row->addStretch(1);
    button->setLocalizedKey("SL014");
    showActive(page, {600, 60});
    const int before = button->width();
    button->setLocalizedKey("SL035"); // a much longer text
    QTest::qWait(10);
    EXPECT_GT(button->width(), before);
    EXPECT_GE(button->width(),
              QFontMetrics(SLTheme::themeFont()).horizontalAdvance(button->localizedText()) + 10);
}

TEST(SLViewController, LogsItsAppearingDisappearingAndEndUnderTheViewTag) {
    testing::internal::CaptureStdout();
    {
        SLEmptyViewController page;
        page.show();
        QTest::qWait(10);
        page.hide();
        QTest::qWait(10);
    }
    const std::string log = testing::internal::GetCapturedStdout();
    const char* lines[] = {"SLEmptyViewController view will appear", "SLEmptyViewController view did appear",
                           "SLEmptyViewController view will disappear",
                           "SLEmptyViewController view did disappear", "SLEmptyViewController dealloc"};
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << log;
        at = found;
    }
    EXPECT_NE(log.find("[Debug 2] "), std::string::npos) << log;
}
