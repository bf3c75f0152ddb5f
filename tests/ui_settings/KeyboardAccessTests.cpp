// The settings window driven by the keyboard alone, and what it tells a screen reader.
#include "SettingsTestSupport.h"

#include "ui/controls/SLOptionButton.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTabButton.h"
#include "ui/controls/UTSlider.h"
#include "ui/settings/SLMainViewController.h"
#include "ui/settings/SLMainWindowController.h"
#include "ui/settings/SLPointStyleItem.h"
#include "ui/settings/SLPointerStyleList.h"
#include "ui/settings/SLPointerStyleViewController.h"
#include "ui/settings/SLPresentDesktopItem.h"
#include "ui/settings/SLTabStackView.h"

#include "localization/SLLocalizedStringManager.h"

#include <QAccessible>

#include <QMenu>

namespace {

class KeyboardWindowTest : public SettingsFixture {
  protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        SLGlobalObjectManager::sharedInstance().setDongleInsert(1);
        controller_ = std::make_unique<SLMainWindowController>();
        content().dongleInset(true);
    }
    SLMainViewController& content() { return *controller_->contentViewController(); }
    SLPointerStyleViewController& pointerPage() {
        return *static_cast<SLPointerStyleViewController*>(content().viewControllers()[1]);
    }
    void open() {
        controller_->showWindow();
        QWidget* top = controller_->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        top->activateWindow();
        QApplication::setActiveWindow(top);
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    }
    // A key as the user types it: to whatever holds the focus.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
    }

    std::unique_ptr<SLMainWindowController> controller_;
};

} // namespace

TEST_F(KeyboardWindowTest, KeysAloneChooseThePictureSizeAndScreenAndReturnStoresThem) {
    device().setPointerSize(0);
    open();
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(content().tabStackView()->selection(), 1u);
    key(Qt::Key_Tab); // into the grid, at the chosen picture
    EXPECT_TRUE(dynamic_cast<SLPointStyleItem*>(QApplication::focusWidget()));
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Tab); // the add entry, a push button after the group of pictures
    EXPECT_EQ(pointerPage().pointerStyleList()->items()[8], QApplication::focusWidget());
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), pointerPage().sizeSlider());
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab); // past the speed, to the chosen screen (automatic)
    EXPECT_TRUE(dynamic_cast<SLPresentDesktopItem*>(QApplication::focusWidget()))
        << QApplication::focusWidget()->objectName().toStdString();
    key(Qt::Key_Left);
    key(Qt::Key_Return);
    EXPECT_FALSE(controller_->window()->isVisible()) << "Return is OK where the focus does not use it";
    EXPECT_EQ(stored("pointer_style_id"), 3u);
    EXPECT_EQ(stored("pointer_size"), 2u);
    EXPECT_EQ(stored("present_desktop"), 1u);
}

TEST_F(KeyboardWindowTest, ControlTabAndControlPageKeysWalkTheTabsRound) {
    open();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        uint64_t tab;
    } cases[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                 {Qt::Key_PageDown, Qt::ControlModifier, 2},
                 {Qt::Key_PageDown, Qt::ControlModifier, 3},
                 {Qt::Key_Tab, Qt::ControlModifier, 0},
                 {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3},
                 {Qt::Key_PageUp, Qt::ControlModifier, 2}};
    for (const Case& c : cases) {
        key(c.key, c.modifiers);
        EXPECT_EQ(content().tabStackView()->selection(), c.tab) << c.key;
        EXPECT_FALSE(content().pageContainer(int(c.tab))->isHidden());
        EXPECT_EQ(QApplication::focusWidget(), content().tabStackView()->tabs()[int(c.tab)]);
    }
}

TEST_F(KeyboardWindowTest, EscapeIsCancelAndRevertsTheChoice) {
    open();
    key(Qt::Key_Tab); // from the tab row to the chosen function
    ASSERT_TRUE(dynamic_cast<SLOptionButton*>(QApplication::focusWidget()));
    key(Qt::Key_Down);
    EXPECT_EQ(device().buttonSetting(), 1u);
    key(Qt::Key_Escape);
    EXPECT_FALSE(controller_->window()->isVisible());
    EXPECT_EQ(device().buttonSetting(), 0u);
    EXPECT_EQ(stored("button_setting"), 0u);
}

TEST_F(KeyboardWindowTest, TheMenuKeyAndShiftF10OfferToDeleteAPictureOfTheUsersOwn) {
    SLPlistManager::sharedInstance().addPointerStyle("own.png");
    SLPointerStyleManager::defaultManager().updatePointerStyleArray();
    open();
    key(Qt::Key_Tab, Qt::ControlModifier);
    SLPointStyleItem* own = nullptr;
    for (SLPointStyleItem* item : pointerPage().pointerStyleList()->items())
        if (item->pointerTag() == SLPointerStyle::UserImage)
            own = item;
    ASSERT_NE(own, nullptr);
    for (const auto& [k, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
                                       std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        QString shown;
        // Closes the menu from inside its own event loop, once it is up.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&shown, &poll] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = menu->actions().value(0)->text();
                menu->close();
                poll.stop();
            }
        });
        poll.start(20);
        QTest::keyClick(own, k, modifiers);
        EXPECT_EQ(shown, SLLocalizedStringManager::sharedInstance().localizedStringAtKey("SL033")) << k;
    }
}

TEST_F(KeyboardWindowTest, EveryControlTellsItsRoleNameAndState) {
    SLPlistManager::sharedInstance().addPointerStyle("own.png");
    SLPointerStyleManager::defaultManager().updatePointerStyleArray();
    open();
    key(Qt::Key_Tab, Qt::ControlModifier);
    const auto iface = [](QObject* o) { return QAccessible::queryAccessibleInterface(o); };
    const auto& tabs = content().tabStackView()->tabs();
    EXPECT_EQ(iface(tabs[1])->role(), QAccessible::PageTab);
    EXPECT_EQ(iface(tabs[1])->text(QAccessible::Name), "Pointer");
    EXPECT_TRUE(iface(tabs[1])->state().checked);
    EXPECT_TRUE(iface(tabs[1])->state().focused);
    EXPECT_FALSE(iface(tabs[0])->state().checked);
    EXPECT_EQ(iface(content().okButton())->role(), QAccessible::Button);
    EXPECT_EQ(iface(content().okButton())->text(QAccessible::Name), "OK");

    QStringList names;
    for (SLPointStyleItem* item : pointerPage().pointerStyleList()->items())
        if (!item->isHidden()) {
            names.append(iface(item)->text(QAccessible::Name));
            EXPECT_EQ(iface(item)->role(), item->pointerTag() == SLPointerStyle::AddImage
                                               ? QAccessible::Button
                                               : QAccessible::RadioButton);
        }
    EXPECT_EQ(names, (QStringList{"Red dot", "Green dot", "Arrow", "Ring", "Hand", "Crosshair", "Spotlight",
                                  "Star", "Your picture 1", "Add picture"}));

    QAccessibleInterface* size = iface(pointerPage().sizeSlider());
    EXPECT_EQ(size->role(), QAccessible::Slider);
    EXPECT_EQ(size->text(QAccessible::Name), "Pointer size");
    QAccessibleValueInterface* value = size->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 2);
    EXPECT_EQ(value->currentValue().toInt(), 1);
    value->setCurrentValue(2);
    EXPECT_EQ(device().pointerSize(), 2u) << "a value the reader sets is the user's";

    // A choice pressed through its accessible action acts as a click.
    QAccessibleInterface* extended = iface(pointerPage().findChild<QWidget*>("presentDesktopItem1"));
    EXPECT_EQ(extended->role(), QAccessible::RadioButton);
    EXPECT_EQ(extended->text(QAccessible::Name), "Extended screen");
    extended->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(device().presentDesktop(), SLPresentDesktop(1));
    EXPECT_TRUE(extended->state().checked);
}
