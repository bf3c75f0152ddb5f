#include "ui/settings/SLButtonSettingViewController.h"

#include "input/SLInputState.h"
#include "log/UTLog.h"
#include "model/SLModelManager.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"
#include "ui/controls/SLOptionButton.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLNamedImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
struct Function {
    const char* labelKey;
    const char* image;
};
// By button setting value.
const Function kFunctions[] = {{"SL015", "BlackOut"},
                               {"SL016", "Start Stop"},
                               {"SL017", "Cursor"},
                               {"SL018", "Highlighter "},
                               {"SL019", "Magnify"}};
constexpr int kIllustrationSide = 150;
} // namespace

SLButtonSettingViewController::SLButtonSettingViewController(QWidget* parent)
    : SLViewController("SLButtonSettingViewController", parent) {
    setupUIIfNeeded();
}

void SLButtonSettingViewController::setupUIIfNeeded() {
    setBackgroundColor(Qt::white);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(28, 22, 28, 18);

    firstContainer_ = new QWidget(this);
    auto* upper = new QHBoxLayout(firstContainer_);
    upper->setContentsMargins(0, 0, 0, 0);
    settingButtonContainer_ = new QWidget(firstContainer_);
    auto* column = new QVBoxLayout(settingButtonContainer_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* title = new SLTextField(settingButtonContainer_);
    title->setFont(SLTheme::themeBoldFontSize(SLTheme::kThemeFontSize));
    title->setLocalizedKey("SL005");
    column->addWidget(title);
    QPointer<SLButtonSettingViewController> weak(this);
    for (uint64_t mode = 0; mode < std::size(kFunctions); ++mode) {
        auto* option = new SLOptionButton(settingButtonContainer_);
        option->setObjectName(QStringLiteral("buttonModeOption%1").arg(mode));
        option->setTagInteger(mode);
        option->setLocalizedKey(kFunctions[mode].labelKey);
        option->setImage(QIcon(":/stagelume/images/option_radio.svg"));
        option->setHighlightedImage(QIcon(":/stagelume/images/option_radio_highlighted.svg"));
        option->setSelectedImage(QIcon(":/stagelume/images/option_radio_selected.svg"));
        if (mode == 0)
            option->setBackgroundColor(Qt::white);
        option->setMinimumWidth(option->sizeHint().width());
        option->setAction([weak](SLButton* button) {
            if (weak)
                weak->buttonModeButtonAction(button);
        });
        column->addWidget(option);
        options_.append(option);
    }
    column->addStretch(1);
    upper->addWidget(settingButtonContainer_, 1);
    illustration_ = new QLabel(firstContainer_);
    illustration_->setObjectName("functionIllustration");
    illustration_->setFixedSize(kIllustrationSide, kIllustrationSide);
    upper->addWidget(illustration_, 0, Qt::AlignTop);
    page->addWidget(firstContainer_, 1);

    auto* shortcuts = new QHBoxLayout;
    shortcuts->setSpacing(12);
    pointerStyleButton_ = new SLRoundButton(this);
    pointerStyleButton_->setObjectName("pointerStyleButton");
    pointerStyleButton_->setLocalizedKey("SL035");
    tutorialButton_ = new SLRoundButton(this);
    tutorialButton_->setObjectName("tutorialButton");
    tutorialButton_->setLocalizedKey("SL034");
    for (SLRoundButton* button : {pointerStyleButton_, tutorialButton_}) {
        button->setMinimumWidth(std::max(150, button->sizeHint().width()));
        shortcuts->addWidget(button);
    }
    shortcuts->addStretch(1);
    page->addLayout(shortcuts);
    pointerStyleButton_->setAction([weak](SLButton*) {
        if (weak)
            weak->pointerStylesButtonAction();
    });
    tutorialButton_->setAction([weak](SLButton*) {
        if (weak)
            weak->tutorialButtonAction();
    });
}

void SLButtonSettingViewController::showEvent(QShowEvent* event) {
    loadInitialState();
    SLViewController::showEvent(event);
}

void SLButtonSettingViewController::loadInitialState() {
    setButtonMode(SLModelManager::sharedInstance().settingDevice()->buttonSetting());
}

void SLButtonSettingViewController::setButtonMode(uint64_t mode) {
    buttonMode_ = mode;
    setupButtonModeAppearance(mode);
    SLSetButtonModeFlagForButtonSetting(mode);
}

void SLButtonSettingViewController::setupButtonModeAppearance(uint64_t mode) {
    for (SLOptionButton* option : options_)
        option->setSelected(option->tagInteger() == mode);
    const QIcon picture =
        mode < std::size(kFunctions) ? SLNamedImage::iconNamed(kFunctions[mode].image) : QIcon();
    illustration_->setPixmap(
        picture.pixmap(QSize(kIllustrationSide, kIllustrationSide), devicePixelRatioF()));
}

void SLButtonSettingViewController::buttonModeButtonAction(SLButton* option) {
    setButtonMode(option->tagInteger());
    SLModelManager::sharedInstance().settingDevice()->setButtonSetting(buttonMode_);
}

void SLButtonSettingViewController::pointerStylesButtonAction() {
    UTLogDebug("Pointer Styles");
    SLNotificationCenter::defaultCenter().post(kSLNotificationNameChangeTab,
                                               {{kSLNotificationUserInfoChangeTabIndex, 1LL}});
}

void SLButtonSettingViewController::tutorialButtonAction() {
    SLNotificationCenter::defaultCenter().post(kSLUINotificationNamePopTutorial);
}
