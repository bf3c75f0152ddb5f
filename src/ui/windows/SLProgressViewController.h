#pragma once

#include "ui/controls/SLViewController.h"

class SLProgressView;
class SLRoundButton;
class SLTextField;

// The progress window's content: a title, the bar with the percentage beside it, and Cancel.
class SLProgressViewController : public SLViewController {
  public:
    explicit SLProgressViewController(QWidget* parent = nullptr);

    SLTextField* titleLabel() const { return titleLabel_; }
    SLTextField* percentageLabel() const { return percentageLabel_; }
    SLProgressView* progressView() const { return progressView_; }
    SLRoundButton* cancelButton() const { return cancelButton_; }

  private:
    SLTextField* titleLabel_;
    SLTextField* percentageLabel_;
    SLProgressView* progressView_;
    SLRoundButton* cancelButton_;
};
