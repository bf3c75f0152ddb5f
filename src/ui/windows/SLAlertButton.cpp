#include "ui/windows/SLAlertButton.h"

#include "ui/windows/SLWindow.h"

SLAlertButton::SLAlertButton(QWidget* parent) : SLRoundButton(parent) {}

void SLAlertButton::setMouseIn(bool mouseIn) {
    SLRoundButton::setMouseIn(mouseIn);
    if (auto* frame = dynamic_cast<SLWindow*>(window())) {
        frame->setMovable(!mouseIn);
        frame->setMovableByWindowBackground(!mouseIn);
    }
}
