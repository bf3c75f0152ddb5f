#include "ui/settings/SLMainViewController.h"

#include "actions/SLGlobalObjectManager.h"
#include "input/SLInputState.h"
#include "log/UTLog.h"
#include "model/SLModelManager.h"
#include "model/SLPointerStyleManager.h"
#include "platform/core/SLNotificationNames.h"
#include "ui/controls/SLEmptyViewController.h"
#include "ui/controls/SLKeyboardFocus.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTabButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLButtonSettingViewController.h"
#include "ui/settings/SLHelpViewController.h"
#include "ui/settings/SLNamedImage.h"
#include "ui/settings/SLPointerStyleViewController.h"
#include "ui/settings/SLTabStackView.h"
#include "ui/settings/SLToolManagerViewController.h"
#include "ui/settings/SLWindowButton.h"
#include "ui/settings/SLWindowButtonContainer.h"
#include "ui/settings/SLWindowTitleView.h"
#include "ui/settings/SLZodivozuzIcon.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <limits>

namespace {
constexpr uint64_t kNotFound = uint64_t(std::numeric_limits<int64_t>::max());
const char* const kTabTitleKeys[] = {"SL001", "SL004", "SL054", "SL023"};
} // namespace

SLMainViewController::SLMainViewController(QWidget* parent)
    : SLViewController("SLMainViewController", parent) {
    setupUIIfNeeded();
}

SLMainViewController::~SLMainViewController() = default;

void SLMainViewController::setupUIIfNeeded() {
    setBackgroundColor(SLTheme::themeBackgroundColor());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    titleView_ = new SLWindowTitleView(this);
    titleTextField_ = titleView_->titleTextField();
    titleTextField_->setLocalizedKey("Varia Zodivozuz Setting");
    SLWindowButtonContainer* buttons = titleView_->buttonContainer();
    // Minimise does what close does; zoom stays disabled.
    buttons->minimizeButton()->setEnabled(true);
    QObject::connect(buttons->closeButton(), &QAbstractButton::clicked, this, [this] { closeWindow(); });
    QObject::connect(buttons->minimizeButton(), &QAbstractButton::clicked, this, [this] { closeWindow(); });
    column->addWidget(titleView_);

    mainView_ = new QWidget(this);
    auto* main = new QVBoxLayout(mainView_);
    main->setContentsMargins(16, 0, 16, 0);
    main->setSpacing(0);
    tabStackView_ = new SLTabStackView(mainView_);
    QList<QVariantMap> items;
    for (const char* key : kTabTitleKeys)
        items.append({{SLTabStackView::kItemInfoTitleKey, QString(key)}});
    tabStackView_->setItems(items);
    QPointer<SLMainViewController> weak(this);
    tabStackView_->setSelectionBlock([weak](uint64_t current, uint64_t requested) {
        if (weak)
            weak->checkDirtyAndShowAlertWhenNeedChangeTab(current, requested);
    });
    main->addWidget(tabStackView_);
    main->addWidget(buildPageArea(), 1);
    main->addWidget(buildBottomBar());
    column->addWidget(mainView_, 1);

    dongleInset(SLGlobalObjectManager::sharedInstance().dongleInsert() != 0);
    tabStackView_->setSelection(0);
    setupSelection(0);

    // Registered with the content, not at its first appearance: a tab asked for while the window
    // has never been shown is the one it opens on.
    auto& center = SLNotificationCenter::defaultCenter();
    changeTabObservation_ =
        SLObservation(center, kSLNotificationNameChangeTab, [weak](const SLNotification& n) {
            if (weak)
                weak->changeTabNotificationAction(n);
        });
    dongleInsertObservation_ =
        SLObservation(center, kSLDongleNotificationNameInsert, [weak](const SLNotification& n) {
            if (weak)
                weak->dongleInsertNotificationAction(n);
        });
}

QWidget* SLMainViewController::buildPageArea() {
    tabPageViewContainer_ = new QWidget(mainView_);
    tabPageViewContainer_->setObjectName("tabPageViewContainer");
    auto* stack = new QGridLayout(tabPageViewContainer_);
    stack->setContentsMargins(0, 0, 0, 0);
    const QList<SLViewController*> pages = {new SLButtonSettingViewController,
                                            new SLPointerStyleViewController, new SLToolManagerViewController,
                                            new SLHelpViewController};
    for (int i = 0; i < kPageCount; ++i) {
        auto* container = new QWidget(tabPageViewContainer_);
        auto* fill = new QVBoxLayout(container);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(pages[i]);
        stack->addWidget(container, 0, 0);
        containers_.append(container);
    }
    viewControllers_ = pages;
    for (int i = 0; i < kPageCount; ++i)
        containers_[i]->setObjectName(QStringList{"buttonSettingContainer", "pointerStyleContainer",
                                                  "toolManagerContainer", "helpContainer"}[i]);
    stack->addWidget(buildEmptyPage(), 0, 0);
    return tabPageViewContainer_;
}

QWidget* SLMainViewController::buildEmptyPage() {
    emptyViewContainer_ = new QWidget(tabPageViewContainer_);
    emptyViewContainer_->setObjectName("emptyViewContainer");
    auto* fill = new QVBoxLayout(emptyViewContainer_);
    fill->setContentsMargins(0, 0, 0, 0);
    emptyViewController_ = new SLEmptyViewController(emptyViewContainer_);
    fill->addWidget(emptyViewController_);
    // Without a word the empty page would look broken: it says what to plug in.
    auto* inner = new QVBoxLayout(emptyViewController_);
    inner->addStretch(1);
    auto* picture = new QLabel(emptyViewController_);
    picture->setPixmap(SLNamedImage::iconNamed("usb_receiver").pixmap(QSize(120, 80)));
    picture->setAlignment(Qt::AlignCenter);
    inner->addWidget(picture);
    auto* message = new SLTextField(emptyViewController_);
    message->setObjectName("emptyMessage");
    message->setWraps(true);
    message->setAlignment(Qt::AlignCenter);
    message->setLocalizedKey("SL044");
    message->setFixedWidth(360);
    message->setFixedHeight(message->heightForWidth(360));
    inner->addWidget(message, 0, Qt::AlignHCenter);
    inner->addStretch(2);
    return emptyViewContainer_;
}

QWidget* SLMainViewController::buildBottomBar() {
    auto* bar = new QWidget(mainView_);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 12, 0, 14);
    row->setSpacing(12);
    zodivozuzIcon_ = new SLZodivozuzIcon(0, bar);
    zodivozuzIcon_->setFixedSize(96, 40);
    QSizePolicy keep = zodivozuzIcon_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    zodivozuzIcon_->setSizePolicy(keep);
    row->addWidget(zodivozuzIcon_);
    row->addStretch(1);
    cancelButton_ = new SLRoundButton(bar);
    cancelButton_->setObjectName("cancelButton");
    cancelButton_->setLocalizedKey("SL013");
    okButton_ = new SLRoundButton(bar);
    okButton_->setObjectName("okButton");
    okButton_->setLocalizedKey("SL014");
    for (SLRoundButton* button : {cancelButton_, okButton_}) {
        button->setMinimumWidth(std::max(100, button->sizeHint().width()));
        row->addWidget(button);
    }
    QPointer<SLMainViewController> weak(this);
    cancelButton_->setAction([weak](SLButton*) {
        if (weak)
            weak->cancelButtonAction();
    });
    okButton_->setAction([weak](SLButton*) {
        if (weak)
            weak->okButtonAction();
    });
    return bar;
}

void SLMainViewController::showEvent(QShowEvent* event) {
    SLViewController::showEvent(event);
    SLKeyboardFocus::orderTabChain(this);
    // The keyboard starts on the tab row, without a ring until a key is pressed.
    if (focusWidget() == nullptr || !focusWidget()->isVisible())
        if (SLTabButton* tab = tabStackView_->tabs().value(qsizetype(tabStackView_->selection())))
            tab->setFocus(Qt::ActiveWindowFocusReason);
    if (registeredForClose_)
        return;
    registeredForClose_ = true;
    QPointer<SLMainViewController> weak(this);
    windowWillCloseObservation_ =
        SLObservation(SLNotificationCenter::defaultCenter(), kSLWindowWillCloseNotification,
                      [weak](const SLNotification& n) {
                          if (weak)
                              weak->windowWillCloseNotificationAction(n);
                      });
}

void SLMainViewController::setupSelection(uint64_t index) {
    tabStackView_->setSelection(index);
    for (int i = 0; i < kPageCount; ++i)
        containers_[i]->setVisible(uint64_t(i) == index);
}

void SLMainViewController::checkDirtyAndShowAlertWhenNeedChangeTab(uint64_t, uint64_t requested) {
    if (requested == kNotFound)
        return;
    setupSelection(requested);
}

void SLMainViewController::dongleInset(bool inserted) {
    emptyViewContainer_->setVisible(!inserted);
    if (inserted)
        emptyViewContainer_->lower();
    else
        emptyViewContainer_->raise();
    zodivozuzIcon_->setVisible(inserted);
}

void SLMainViewController::okButtonAction() {
    UTLogDebug("OK Button");
    closeWindow();
}

void SLMainViewController::cancelButtonAction() {
    UTLogDebug("Cancel Button");
    const SLDeviceRef& device = SLModelManager::sharedInstance().settingDevice();
    device->resetPointerStylePageByDeviceDict();
    device->resetButtonSettingPageByDeviceDict();
    // Deleting a picture is not undone by Cancel: a stored style that was deleted meanwhile would
    // leave no pointer at all, so the first style of the catalogue stands in.
    const SLPointerStyleArray& styles = SLPointerStyleManager::defaultManager().allPointerStyles();
    if (!device->pointerStyle() && !styles.empty())
        device->setPointerStyle(styles.front());
    SLSetButtonModeFlagForButtonSetting(device->buttonSetting());
    // The visible pointer goes back to the stored style and size too.
    SLNotificationCenter::defaultCenter().post(kSLUINotificationNameChangeStyle);
    SLNotificationCenter::defaultCenter().post(kSLUINotificationNameChangeSize);
    closeWindow();
}

void SLMainViewController::closeWindow() {
    window()->close();
}

void SLMainViewController::windowWillCloseNotificationAction(const SLNotification&) {
    SLModelManager::sharedInstance().settingDevice()->synchronizedDeviceDictWithPropertiesAndUpdate();
}

void SLMainViewController::changeTabNotificationAction(const SLNotification& notification) {
    const long long index = notification.integerForKey(kSLNotificationUserInfoChangeTabIndex, 0);
    checkDirtyAndShowAlertWhenNeedChangeTab(tabStackView_->selection(), uint64_t(index));
}

void SLMainViewController::dongleInsertNotificationAction(const SLNotification&) {
    dongleInset(SLGlobalObjectManager::sharedInstance().dongleInsert() != 0);
}

void SLMainViewController::stepTab(int step) {
    const int current = int(tabStackView_->selection());
    const int requested = ((current + step) % kPageCount + kPageCount) % kPageCount;
    checkDirtyAndShowAlertWhenNeedChangeTab(uint64_t(current), uint64_t(requested));
    // The keyboard goes on from the tab it chose, into the page it shows.
    if (SLTabButton* tab = tabStackView_->tabs().value(requested))
        tab->setFocus(Qt::TabFocusReason);
}

void SLMainViewController::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const int key = event->key();
    if (control && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        stepTab(shift || key == Qt::Key_Backtab ? -1 : 1);
        return;
    }
    if (control && !shift && (key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        stepTab(key == Qt::Key_PageDown ? 1 : -1);
        return;
    }
    if (modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        okButton_->performClick();
        return;
    }
    if (modifiers == Qt::NoModifier && key == Qt::Key_Escape) {
        cancelButton_->performClick();
        return;
    }
    SLViewController::keyPressEvent(event);
}
