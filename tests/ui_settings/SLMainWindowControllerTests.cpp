#include "SettingsTestSupport.h"

#include "input/SLInputState.h"
#include "platform/core/SLNotificationNames.h"
#include "ui/controls/SLOptionButton.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTabButton.h"
#include "ui/controls/UTSlider.h"
#include "ui/settings/SLButtonSettingViewController.h"
#include "ui/settings/SLMainViewController.h"
#include "ui/settings/SLMainWindowController.h"
#include "ui/settings/SLPointerStyleViewController.h"
#include "ui/settings/SLTabStackView.h"
#include "ui/settings/SLTutorialWindowController.h"
#include "ui/settings/SLWindowButton.h"
#include "ui/settings/SLWindowButtonContainer.h"
#include "ui/settings/SLWindowTitleView.h"
#include "ui/settings/SLZodivozuzIcon.h"

#include <QScreen>

#include <limits>

namespace {

class MainWindowTest : public SettingsFixture {
  protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        controller_ = std::make_unique<SLMainWindowController>();
    }
    SLMainViewController& content() { return *controller_->contentViewController(); }
    int shownPage() {
        int shown = -1;
        for (int i = 0; i < SLMainViewController::kPageCount; ++i)
            if (!content().pageContainer(i)->isHidden())
                shown = shown == -1 ? i : -2;
        return shown;
    }
    void open() {
        controller_->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller_->window()));
    }
    // Drags the size slider's knob to a tick mark, as the user does.
    void dragSizeTo(uint64_t level) {
        auto* page = static_cast<SLPointerStyleViewController*>(content().viewControllers()[1]);
        UTSlider* slider = page->sizeSlider();
        const QPointF from = slider->knobCenter();
        const QPointF to = *slider->centerPointAtTickMarkIndex(level);
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from.toPoint());
        QTest::mouseMove(slider, to.toPoint());
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    }

    std::unique_ptr<SLMainWindowController> controller_;
};

TEST_F(MainWindowTest, OpensCentredOnThePrimaryScreenWithTheButtonPage) {
    open();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((controller_->window()->geometry().center() - available.center()).manhattanLength(), 2);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_TRUE(controller_->window()->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(MainWindowTest, ClickingEachTabShowsItsPageAlone) {
    SLGlobalObjectManager::sharedInstance().setDongleInsert(1);
    content().dongleInset(true);
    open();
    for (int tab : {1, 2, 3, 0}) {
        click(content().tabStackView()->tabs()[tab]);
        EXPECT_EQ(shownPage(), tab);
        EXPECT_EQ(content().tabStackView()->selection(), uint64_t(tab));
        for (SLTabButton* other : content().tabStackView()->tabs())
            EXPECT_EQ(other->selected(), other->tagInteger() == uint64_t(tab));
    }
}

TEST_F(MainWindowTest, ChangeTabNotificationWhileHiddenSelectsThePageShownNextTime) {
    struct Case {
        std::optional<long long> index;
        int expected;
    } cases[] = {{3, 3}, {std::nullopt, 0}, {std::numeric_limits<long long>::max(), 0}, {1, 1}};
    for (const Case& c : cases) {
        ASSERT_FALSE(controller_->window()->isVisible());
        SLUserInfo info;
        if (c.index)
            info[kSLNotificationUserInfoChangeTabIndex] = *c.index;
        SLNotificationCenter::defaultCenter().post(kSLNotificationNameChangeTab, info);
        open();
        EXPECT_EQ(shownPage(), c.expected) << (c.index ? *c.index : -1);
        controller_->window()->close();
    }
}

TEST_F(MainWindowTest, EmptyPageCoversThePagesUntilTheReceiverIsPluggedIn) {
    open();
    EXPECT_FALSE(content().emptyViewContainer()->isHidden());
    EXPECT_TRUE(content().zodivozuzIcon()->isHidden());
    // The receiver arrives the way the input side reports it.
    PresenterRoad road;
    road.handler.receiveDongleInsertChanged(true);
    EXPECT_TRUE(content().emptyViewContainer()->isHidden());
    EXPECT_FALSE(content().zodivozuzIcon()->isHidden());
    road.handler.receiveDongleInsertChanged(false);
    EXPECT_FALSE(content().emptyViewContainer()->isHidden());
}

TEST_F(MainWindowTest, CancelLeavesTheStoredSizeAndOkStoresIt) {
    SLGlobalObjectManager::sharedInstance().setDongleInsert(1);
    content().dongleInset(true);
    open();
    click(content().tabStackView()->tabs()[1]);
    NotificationCounter sizes({kSLUINotificationNameChangeSize});
    dragSizeTo(2);
    EXPECT_EQ(device().pointerSize(), 2u) << "the pointer takes the size at once";
    EXPECT_GE(sizes.count(kSLUINotificationNameChangeSize), 1);

    click(content().cancelButton());
    EXPECT_FALSE(controller_->window()->isVisible());
    EXPECT_EQ(device().pointerSize(), 1u);
    EXPECT_EQ(stored("pointer_size"), 1u);

    open();
    dragSizeTo(0);
    click(content().okButton());
    EXPECT_FALSE(controller_->window()->isVisible());
    EXPECT_EQ(stored("pointer_size"), 0u);
}

TEST_F(MainWindowTest, CancelRevertsTheButtonSettingAndTheModeFlag) {
    SLGlobalObjectManager::sharedInstance().setDongleInsert(1);
    content().dongleInset(true);
    open();
    auto* page = static_cast<SLButtonSettingViewController*>(content().viewControllers()[0]);
    click(page->options()[2]);
    EXPECT_EQ(SLInputState::shared().buttonModeFlag.load(), 0);
    click(content().cancelButton());
    EXPECT_EQ(device().buttonSetting(), 0u);
    EXPECT_EQ(stored("button_setting"), 0u);
    EXPECT_EQ(SLInputState::shared().buttonModeFlag.load(), 1) << "setting 0 turns the flag on again";
    open();
    EXPECT_TRUE(page->options()[0]->selected());
    EXPECT_FALSE(page->options()[2]->selected());
}

TEST_F(MainWindowTest, CancelAfterDeletingTheStoredPictureKeepsAPointer) {
    SLPlistManager& store = SLPlistManager::sharedInstance();
    QFile picture(*SLFilePathManager::filePath("own"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    store.addPointerStyle("own");
    SLPointerStyleManager::defaultManager().updatePointerStyleArray();
    const SLPointerStyleArray& styles = SLPointerStyleManager::defaultManager().allPointerStyles();
    const auto own =
        std::find_if(styles.begin(), styles.end(), [](const auto& s) { return s->imageName() == "own"; });
    ASSERT_NE(own, styles.end());
    device().setPointerStyle(*own);
    device().synchronizedDeviceDictWithPropertiesAndUpdate();
    open();
    // Deleted meanwhile, as the pointer page deletes it.
    store.removePointerStyle((*own)->_id());
    QFile::remove(*SLFilePathManager::filePath("own"));
    SLPointerStyleManager::defaultManager().updatePointerStyleArray();
    click(content().cancelButton());
    ASSERT_TRUE(device().pointerStyle());
    EXPECT_EQ(device().pointerStyle()->_id(),
              SLPointerStyleManager::defaultManager().allPointerStyles().front()->_id());
    EXPECT_EQ(stored("pointer_style_id"), device().pointerStyle()->_id());
}

TEST_F(MainWindowTest, CloseAndMinimiseBothCloseAndStoreZoomStaysDisabled) {
    SLWindowButtonContainer* buttons = content().titleView()->buttonContainer();
    EXPECT_FALSE(buttons->zoomButton()->isEnabled());
    for (SLWindowButton* button : {buttons->closeButton(), buttons->minimizeButton()}) {
        open();
        device().setPointerSpeed(4);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(controller_->window()->isVisible()) << button->objectName().toStdString();
        EXPECT_EQ(stored("pointer_speed"), 4u);
        device().setPointerSpeed(2);
        device().synchronizedDeviceDictWithPropertiesAndUpdate();
    }
    open();
    QTest::mouseClick(buttons->zoomButton(), Qt::LeftButton);
    EXPECT_TRUE(controller_->window()->isVisible());
}

TEST_F(MainWindowTest, OtherWindowsClosingStoreOnlyOnceTheSettingsWindowWasShown) {
    device().setPointerSpeed(0);
    {
        SLTutorialWindowController tutorial;
        tutorial.showWindow();
        tutorial.window()->close();
    }
    EXPECT_EQ(stored("pointer_speed"), 2u) << "before the settings window was shown";
    open();
    controller_->window()->hide();
    device().setPointerSpeed(0);
    SLTutorialWindowController tutorial;
    tutorial.showWindow();
    tutorial.window()->close();
    EXPECT_EQ(stored("pointer_speed"), 0u);
}

TEST_F(MainWindowTest, TitleBarMakesTheWindowMovableWhileThePointerIsInside) {
    open();
    auto* frame = controller_->window();
    QEnterEvent enter(QPointF(40, 10), QPointF(40, 10), frame->mapToGlobal(QPointF(40, 10)));
    QApplication::sendEvent(content().titleView(), &enter);
    EXPECT_TRUE(frame->movableByWindowBackground());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(content().titleView(), &leave);
    EXPECT_FALSE(frame->movableByWindowBackground());
}

} // namespace
