#include "SettingsTestSupport.h"

#include "input/SLInputState.h"
#include "localization/SLLocalizedStringManager.h"
#include "platform/core/SLNotificationNames.h"
#include "ui/controls/SLOptionButton.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/UTSlider.h"
#include "ui/settings/SLButtonSettingViewController.h"
#include "ui/settings/SLPointStyleItem.h"
#include "ui/settings/SLPointerStyleList.h"
#include "ui/settings/SLPointerStyleViewController.h"
#include "ui/settings/SLPresentDesktopItem.h"

#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

namespace {

using ButtonPageTest = SettingsFixture;

TEST_F(ButtonPageTest, ChoosingAnOptionSelectsItAloneSetsTheDeviceAndTheModeFlag) {
    SLButtonSettingViewController page;
    page.resize(600, 400);
    page.show();
    const struct {
        int option;
        uint8_t flag;
    } cases[] = {{2, 0}, {1, 1}, {4, 0}, {0, 1}, {3, 0}};
    for (const auto& c : cases) {
        click(page.options()[c.option]);
        for (SLOptionButton* option : page.options())
            EXPECT_EQ(option->selected(), option == page.options()[c.option]) << c.option;
        EXPECT_EQ(device().buttonSetting(), uint64_t(c.option));
        EXPECT_EQ(SLInputState::shared().buttonModeFlag.load(), c.flag) << c.option;
        EXPECT_EQ(stored("button_setting"), 0u) << "nothing is written before the window closes";
        QTest::qWait(510); // the buttons' guard against double clicks
    }
}

TEST_F(ButtonPageTest, ShortcutsAskForThePointerTabAndTheTutorial) {
    SLButtonSettingViewController page;
    page.resize(600, 400);
    page.show();
    long long tab = -1;
    SLObservation tabs(
        SLNotificationCenter::defaultCenter(), kSLNotificationNameChangeTab,
        [&](const SLNotification& n) { tab = n.integerForKey(kSLNotificationUserInfoChangeTabIndex, -1); });
    NotificationCounter tutorial({kSLUINotificationNamePopTutorial});
    click(page.pointerStyleButton());
    click(page.tutorialButton());
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(tutorial.count(kSLUINotificationNamePopTutorial), 1);
}

class PointerPageTest : public SettingsFixture {
  protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        ASSERT_TRUE(files_.isValid());
        page_ = std::make_unique<SLPointerStyleViewController>();
        page_->setFileChooser(
            [this](QWidget*, std::function<void(std::optional<QStringList>)> done) { done(nextFiles_); });
        page_->resize(648, 420);
        page_->show();
    }
    QString writePicture(const QString& name, QSize size, const char* format = "PNG") {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QString path = files_.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    SLPointStyleItem* addCell() {
        for (SLPointStyleItem* item : page_->pointerStyleList()->items())
            if (!item->isHidden() && item->pointerTag() == SLPointerStyle::AddImage)
                return item;
        return nullptr;
    }
    // Clicks the add entry with the file chooser answering files.
    void addThrough(std::optional<QStringList> files) {
        nextFiles_ = std::move(files);
        SLPointStyleItem* add = addCell();
        ASSERT_NE(add, nullptr);
        click(add);
        QTest::qWait(510);
    }
    static int ownStyles() {
        int own = 0;
        for (const auto& style : SLPointerStyleManager::defaultManager().allPointerStyles())
            own += style->pointerTag() == SLPointerStyle::UserImage ? 1 : 0;
        return own;
    }
    static int ownRecords() {
        int own = 0;
        for (const QVariantMap& style : SLPlistManager::sharedInstance().queryAllPointerStyle())
            own += style.value("tag").toULongLong() == 1 ? 1 : 0;
        return own;
    }

    QTemporaryDir files_;
    std::optional<QStringList> nextFiles_;
    std::unique_ptr<SLPointerStyleViewController> page_;
};

TEST_F(PointerPageTest, AddingAPictureMakesAFileAndAStyleDeletingRemovesBoth) {
    const QString picture = writePicture("mine.png", {64, 64});
    addThrough(QStringList{picture, writePicture("second.png", {8, 8})});
    ASSERT_EQ(ownStyles(), 1) << "only the first of two files is used";
    const SLPointerStyleRef added = device().pointerStyle();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->pointerTag(), uint64_t(SLPointerStyle::UserImage));
    const QString file = *SLFilePathManager::filePath(added->imageName());
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(added->image().isNull());
    EXPECT_EQ(page_->pointerStyleList()->selectedID(), added->_id());

    SLPointStyleItem* cell = page_->pointerStyleList()->itemWithTag(added->_id());
    ASSERT_NE(cell, nullptr);
    std::unique_ptr<QMenu> menu(cell->makeContextMenu());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), "Menu");
    menu->actions().first()->trigger();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(ownStyles(), 0);
    EXPECT_EQ(ownRecords(), 0);
    // The style before the deleted one (the last built-in) is now in force.
    ASSERT_TRUE(device().pointerStyle());
    EXPECT_EQ(device().pointerStyle()->pointerTag(), uint64_t(SLPointerStyle::BuiltIn));
    EXPECT_EQ(page_->pointerStyleList()->itemWithTag(added->_id()), nullptr);
}

TEST_F(PointerPageTest, BuiltInStylesOfferNoDeleteMenu) {
    SLPointStyleItem* first = page_->pointerStyleList()->items().first();
    EXPECT_EQ(std::unique_ptr<QMenu>(first->makeContextMenu()), nullptr);
}

TEST_F(PointerPageTest, UnfitFilesAreRefusedWithAMessageAndChangeNothing) {
    const QStringList filesBefore = QDir(*SLFilePathManager::documentPath()).entryList(QDir::Files);
    const QByteArray before = [] {
        QFile file(*SLFilePathManager::filePath("DeviceSetting.plist"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QFile text(files_.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are words, not a picture");
    text.close();
    // A small picture in a file larger than loading takes (sparse: no disk is spent).
    const QString padded = writePicture("padded.png", {16, 16});
    ASSERT_TRUE(QFile(padded).resize(SLPointerStyle::kMaximumFileBytes + 1));
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {files_.filePath("notes.png"), "The file is not a picture."},
        {writePicture("wide.png", {4097, 4}), "The picture is too large."},
        {writePicture("tall.png", {4, 4097}), "The picture is too large."},
        {padded, "The picture is too large."},
        {files_.filePath("missing.png"), "The file cannot be read."},
        {files_.path(), "The file cannot be read."},
    };
    const uint64_t styleBefore = device().pointerStyle()->_id();
    for (const auto& c : cases) {
        QString shown;
        answerNextAlert(1, &shown);
        addThrough(QStringList{c.path});
        EXPECT_EQ(shown, SLLocalizedStringManager::sharedInstance().localizedStringAtKey(c.message))
            << c.path.toStdString();
        EXPECT_EQ(ownRecords(), 0);
        EXPECT_EQ(device().pointerStyle()->_id(), styleBefore);
    }
    EXPECT_EQ(QDir(*SLFilePathManager::documentPath()).entryList(QDir::Files), filesBefore)
        << "no picture copied";
    QFile after(*SLFilePathManager::filePath("DeviceSetting.plist"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(PointerPageTest, ASeventhPictureOfTheUsersOwnIsNotOffered) {
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(addCell(), nullptr) << "room for picture " << i + 1;
        addThrough(QStringList{writePicture(QStringLiteral("p%1.png").arg(i), {16, 16})});
    }
    EXPECT_EQ(ownStyles(), 6);
    EXPECT_EQ(addCell(), nullptr) << "with six pictures the add entry is gone";
    // Even asked directly, the page adds no seventh.
    nextFiles_ = QStringList{writePicture("p7.png", {16, 16})};
    bool succeeded = true;
    page_->openFile([&](bool success, const SLPointerStyleRef&) { succeeded = success; });
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(ownRecords(), 6);
}

TEST_F(PointerPageTest, DraggingTheSizeSliderPostsOncePerLevelAndRescalesTheGrid) {
    UTSlider* slider = page_->sizeSlider();
    slider->setCurrentTickMark(0);
    page_->sizeSliderAction(slider);
    NotificationCounter sizes({kSLUINotificationNameChangeSize});
    const QPointF start = *slider->centerPointAtTickMarkIndex(0),
                  end = *slider->centerPointAtTickMarkIndex(2);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start.toPoint());
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(slider, (start + (end - start) * step / 10.0).toPoint());
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, end.toPoint());
    EXPECT_EQ(sizes.count(kSLUINotificationNameChangeSize), 2);
    EXPECT_EQ(device().pointerSize(), 2u);
    SLPointStyleItem* cell = page_->pointerStyleList()->items().first();
    EXPECT_EQ(cell->imageSize(), 2u);
    EXPECT_NEAR(cell->imageRect().width(), SLPointStyleItem::kSide - 12, 0.5);
}

TEST_F(PointerPageTest, SpeedAndScreenActOnTheDevice) {
    UTSlider* speed = page_->speedSlider();
    const QPoint last = speed->centerPointAtTickMarkIndex(4)->toPoint();
    QTest::mouseClick(speed, Qt::LeftButton, Qt::NoModifier, last);
    EXPECT_EQ(device().pointerSpeed(), 4u);
    click(page_->presentDesktopItems()[0]);
    EXPECT_EQ(device().presentDesktop(), SLPresentDesktop::Primary);
    for (SLPresentDesktopItem* item : page_->presentDesktopItems())
        EXPECT_EQ(item->selected(), item->tagInteger() == 0);
}

TEST_F(PointerPageTest, ResetAsksAndOnYesRestoresTheDefaults) {
    device().setPointerSize(0);
    device().setPointerSpeed(4);
    device().setPresentDesktop(SLPresentDesktop::FirstExtended);
    device().setPointerStyle(SLPointerStyleManager::defaultManager().allPointerStyles()[2]);
    page_->loadInitialState();
    answerNextAlert(1); // No
    click(page_->resetButton());
    EXPECT_EQ(device().pointerSpeed(), 4u) << "no changes nothing";
    QTest::qWait(510);
    answerNextAlert(2); // Yes
    click(page_->resetButton());
    EXPECT_EQ(device().pointerStyle()->_id(), 1u);
    EXPECT_EQ(device().pointerSize(), 1u);
    EXPECT_EQ(device().pointerSpeed(), 2u);
    EXPECT_EQ(device().presentDesktop(), SLPresentDesktop::LastUsed);
    EXPECT_EQ(page_->sizeSlider()->currentTickMark(), 1u);
    EXPECT_EQ(page_->speedSlider()->currentTickMark(), 2u);
    EXPECT_EQ(page_->pointerStyleList()->selectedID(), 1u);
    EXPECT_TRUE(page_->presentDesktopItems()[2]->selected());
}

TEST_F(PointerPageTest, GridKeepsAtLeastFiveCellsTheSpareOnesHidden) {
    SLPointerStyleArray three(SLPointerStyleManager::defaultManager().allPointerStyles().begin(),
                              SLPointerStyleManager::defaultManager().allPointerStyles().begin() + 3);
    page_->setPointerStyles(three);
    const auto& items = page_->pointerStyleList()->items();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](QWidget* w) { return w->isHidden(); }), 2);
}

} // namespace
