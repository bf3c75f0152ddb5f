#include "ui/windows/SLAlertViewController.h"

#include "localization/SLLocalizedStringManager.h"
#include "log/UTLog.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/windows/SLAlertButton.h"
#include "ui/windows/SLWindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace {

QString localized(const char* key) {
    return SLLocalizedStringManager::sharedInstance().localizedStringAtKey(key);
}

std::unique_ptr<SLAlertViewController> present(std::unique_ptr<SLAlertViewController> alert) {
    alert->show();
    return alert;
}

} // namespace

std::unique_ptr<SLAlertViewController>
SLAlertViewController::showAlertTitle(const QString& title, const QString& message, const QString& button1,
                                      const QString& button2, Block block) {
    auto alert = std::make_unique<SLAlertViewController>(true, title, message, std::move(block));
    // Ready texts: a text that is no key of the table shows as it stands.
    alert->button1()->setLocalizedKey(button1);
    alert->button2()->setLocalizedKey(button2);
    return present(std::move(alert));
}

std::unique_ptr<SLAlertViewController> SLAlertViewController::showAlertTitle(const QString& title,
                                                                             const QString& message,
                                                                             const QString&, Block block) {
    return present(std::make_unique<SLAlertViewController>(false, title, message, std::move(block)));
}

std::unique_ptr<SLAlertViewController>
SLAlertViewController::showWithYesNoButtonAlertTitle(const QString& title, const QString& message,
                                                     Block block) {
    // The first button is No: the caller hears true exactly for the second, Yes.
    Block inverted = [block](SLAlertViewController* alert, bool first) {
        if (block)
            block(alert, !first);
    };
    auto alert = std::make_unique<SLAlertViewController>(true, title, message, std::move(inverted));
    alert->button1()->setLocalizedKey(localized("SL030"));
    alert->button2()->setLocalizedKey(localized("SL029"));
    alert->setReturnPressesSecondButton(true);
    return present(std::move(alert));
}

std::unique_ptr<SLAlertViewController>
SLAlertViewController::showWithOKButtonAlertTitle(const QString& title, const QString& message, Block block) {
    return showAlertTitle(title, message, localized("SL029"), std::move(block));
}

SLAlertViewController::SLAlertViewController(bool showSecondButton, QString titleText, QString text,
                                             Block action)
    : SLViewController("SLAlertViewController"), showSecondButton_(showSecondButton), text_(std::move(text)),
      titleText_(std::move(titleText)), action_(std::move(action)) {
    prepareView();
}

SLAlertViewController::~SLAlertViewController() {
    if (window_ != nullptr) {
        // Destroyed while shown: leave the window before it goes, and end the loop.
        dismiss();
        setParent(nullptr);
    }
}

void SLAlertViewController::prepareView() {
    setBackgroundColor(SLTheme::themeBackgroundColor());
    setFocusPolicy(Qt::StrongFocus);
    titleTextField_ = new SLTextField;
    titleTextField_->setTextColor(SLTheme::themeTextGrayColor());
    titleTextField_->setWraps(true);
    titleTextField_->setText(titleText_);
    textField_ = new SLTextField;
    textField_->setTextColor(SLTheme::themeTextBlackColor());
    textField_->setWraps(true);
    textField_->setText(text_);
    button1_ = new SLAlertButton;
    button2_ = new SLAlertButton;

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    if (showSecondButton_) {
        buttons->addWidget(button1_, 1);
        buttons->addWidget(button2_, 1);
    } else {
        button1_->setLocalizedKey("SL014");
        delete button2_;
        button2_ = nullptr;
        buttons->addStretch(1);
        buttons->addWidget(button1_);
        buttons->addStretch(1);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 20, 30, 20);
    column->setSpacing(12);
    column->addWidget(titleTextField_);
    column->addWidget(textField_);
    column->addSpacing(4);
    column->addLayout(buttons);

    QPointer<SLAlertViewController> self(this);
    button1_->setAction([self](SLButton*) {
        if (self)
            self->answer(true);
    });
    if (button2_ != nullptr)
        button2_->setAction([self](SLButton*) {
            if (self)
                self->answer(false);
        });
    setReturnPressesSecondButton(false);
}

void SLAlertViewController::setReturnPressesSecondButton(bool second) {
    returnPressesSecondButton_ = second && button2_ != nullptr;
    // In a two-button dialog the button Return presses wears the selected border.
    if (button2_ != nullptr) {
        button1_->setSelected(!returnPressesSecondButton_);
        button2_->setSelected(returnPressesSecondButton_);
    }
}

void SLAlertViewController::answer(bool first) {
    dismiss();
    UTLogAlert(first ? "button1 click" : "button2 click");
    if (action_)
        action_(this, first);
}

void SLAlertViewController::keyPressEvent(QKeyEvent* event) {
    SLButton* byDefault = returnPressesSecondButton_ ? button2_ : button1_;
    SLButton* other = button2_ == nullptr ? button1_ : returnPressesSecondButton_ ? button1_ : button2_;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        byDefault->performClick();
        break;
    case Qt::Key_Escape:
        other->performClick();
        break;
    default:
        SLViewController::keyPressEvent(event);
    }
}

void SLAlertViewController::placeWindow(QWidget* behind) {
    QScreen* screen = behind != nullptr ? behind->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr)
        window_->move(screen->availableGeometry().center() - window_->rect().center());
}

void SLAlertViewController::show() {
    if (isShown_)
        return;
    QPointer<QWidget> behind = QApplication::activeWindow();
    window_ = std::make_unique<SLWindow>();
    window_->setContentView(this);
    window_->setMovableByWindowBackground(true);
    window_->resize(kContentWidth, layout()->totalHeightForWidth(kContentWidth));
    window_->setWindowModality(Qt::ApplicationModal);
    placeWindow(behind);

    QEventLoop loop;
    loop_ = &loop;
    isShown_ = true;
    window_->QWidget::show();
    window_->raise();
    window_->activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;

    // The window the dialog covered becomes the active one again.
    if (behind != nullptr && behind->isVisible())
        behind->activateWindow();
    window_->hide();
    setParent(nullptr);
    window_.reset();
}

void SLAlertViewController::dismiss() {
    if (loop_ != nullptr)
        loop_->exit();
    isShown_ = false;
}
