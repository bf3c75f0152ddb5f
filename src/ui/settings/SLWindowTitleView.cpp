#include "ui/settings/SLWindowTitleView.h"

#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLWindowButtonContainer.h"
#include "ui/windows/SLWindow.h"

SLWindowTitleView::SLWindowTitleView(QWidget* parent)
    : QWidget(parent), buttonContainer_(new SLWindowButtonContainer(this)),
      titleTextField_(new SLTextField(this)) {
    setFixedHeight(kHeight);
    titleTextField_->setAlignment(Qt::AlignCenter);
    titleTextField_->setTextColor(SLTheme::themeTextGrayColor());
    // The title lets presses through to the bar, and the bar to the window.
    titleTextField_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SLWindowTitleView::resizeEvent(QResizeEvent*) {
    const QSize buttons = buttonContainer_->sizeHint();
    buttonContainer_->setGeometry(7, (height() - buttons.height()) / 2, buttons.width(), buttons.height());
    const int side = 7 + buttons.width() + 8;
    titleTextField_->setGeometry(side, 0, std::max(0, width() - 2 * side), height());
}

void SLWindowTitleView::enterEvent(QEnterEvent*) {
    setMouseInside(true);
}

void SLWindowTitleView::leaveEvent(QEvent*) {
    setMouseInside(false);
}

void SLWindowTitleView::setMouseInside(bool inside) {
    mouseInside_ = inside;
    if (auto* frame = dynamic_cast<SLWindow*>(window()))
        frame->setMovableByWindowBackground(inside);
}
