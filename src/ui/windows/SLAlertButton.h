#pragma once

#include "ui/controls/SLRoundButton.h"

// A dialog's button: while the pointer is over it, its window cannot be dragged, so a press on
// the button never moves the dialog.
class SLAlertButton : public SLRoundButton {
  public:
    explicit SLAlertButton(QWidget* parent = nullptr);

    void setMouseIn(bool mouseIn) override;
};
