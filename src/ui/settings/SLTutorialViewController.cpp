#include "ui/settings/SLTutorialViewController.h"

#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLTutorialScrollView.h"
#include "ui/settings/SLWindowButton.h"
#include "ui/settings/SLWindowButtonContainer.h"
#include "ui/settings/SLWindowTitleView.h"

#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

SLTutorialViewController::SLTutorialViewController(QWidget* parent)
    : SLViewController("SLTutorialViewController", parent) {
    setupUIIfNeeded();
}

void SLTutorialViewController::setupUIIfNeeded() {
    setBackgroundColor(SLTheme::themeBackgroundColor());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    titleView_ = new SLWindowTitleView(this);
    titleView_->titleTextField()->setLocalizedKey("SL034");
    SLWindowButtonContainer* buttons = titleView_->buttonContainer();
    QObject::connect(buttons->closeButton(), &QAbstractButton::clicked, this, [this] { window()->close(); });
    QObject::connect(buttons->minimizeButton(), &QAbstractButton::clicked, this,
                     [this] { miniatureButtonAction(); });
    column->addWidget(titleView_);
    scrollView_ = new SLTutorialScrollView(this);
    scrollView_->viewport()->setAutoFillBackground(true);
    scrollView_->viewport()->setBackgroundRole(QPalette::Base);
    column->addWidget(scrollView_, 1);

    topButton_ = new SLRoundButton(this);
    topButton_->setObjectName("topButton");
    topButton_->setTagInteger(0);
    topButton_->setLocalizedKey("SL051");
    topButton_->setBackgroundColor(Qt::white);
    topButton_->resize(std::max(130, topButton_->sizeHint().width()), 32);
    QPointer<SLTutorialViewController> weak(this);
    topButton_->setAction([weak](SLButton*) {
        if (weak)
            weak->sectionButtonAction();
    });
    QObject::connect(scrollView_->verticalScrollBar(), &QScrollBar::valueChanged, this,
                     [this] { scrollViewDidScroll(); });
    updateAppearance(0);
}

void SLTutorialViewController::resizeEvent(QResizeEvent*) {
    topButton_->move(width() - topButton_->width() - 28, height() - topButton_->height() - 18);
    topButton_->raise();
}

void SLTutorialViewController::updateAppearance(double verticalPosition) {
    topButton_->setVisible(verticalPosition > 0.5);
}

void SLTutorialViewController::sectionButtonAction() {
    scrollView_->scrollToOffset(0);
}

void SLTutorialViewController::scrollViewDidScroll() {
    updateAppearance(scrollView_->verticalPosition());
}

void SLTutorialViewController::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        window()->close();
        return;
    }
    SLViewController::keyPressEvent(event);
}
