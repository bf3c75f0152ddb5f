#include "ui/settings/SLWindowButtonContainer.h"

#include "ui/settings/SLWindowButton.h"

#include <QHBoxLayout>

SLWindowButtonContainer::SLWindowButtonContainer(QWidget* parent)
    : QWidget(parent), closeButton_(new SLWindowButton(SLWindowButton::Close, this)),
      minimizeButton_(new SLWindowButton(SLWindowButton::Minimize, this)),
      zoomButton_(new SLWindowButton(SLWindowButton::Zoom, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (SLWindowButton* button : {closeButton_, minimizeButton_, zoomButton_})
        row->addWidget(button, 0, Qt::AlignVCenter);
    minimizeButton_->setEnabled(false);
    zoomButton_->setEnabled(false);
}

void SLWindowButtonContainer::enterEvent(QEnterEvent*) {
    setMouseInside(true);
}

void SLWindowButtonContainer::leaveEvent(QEvent*) {
    setMouseInside(false);
}

void SLWindowButtonContainer::setMouseInside(bool inside) {
    mouseInside_ = inside;
    for (SLWindowButton* button : {closeButton_, minimizeButton_, zoomButton_})
        button->setShowsMark(inside);
}
