#include "ui/windows/SLProgressViewController.h"

#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/windows/SLProgressView.h"

#include <QBoxLayout>
#include <QFontMetrics>

SLProgressViewController::SLProgressViewController(QWidget* parent)
    : SLViewController("SLProgressViewController", parent), titleLabel_(new SLTextField),
      percentageLabel_(new SLTextField), progressView_(new SLProgressView), cancelButton_(new SLRoundButton) {
    setBackgroundColor(SLTheme::themeBackgroundGrayColor());
    titleLabel_->setTextColor(SLTheme::themeTextGrayColor());
    titleLabel_->setLocalizedKey("SL043");
    percentageLabel_->setTextColor(SLTheme::themeTextGrayColor());
    percentageLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for "100%", so the bar does not move while the number grows.
    percentageLabel_->setFixedWidth(QFontMetrics(SLTheme::themeFont()).horizontalAdvance("100%") + 4);
    progressView_->setFixedHeight(16);
    cancelButton_->setLocalizedKey("SL013");

    auto* bar = new QHBoxLayout;
    bar->setSpacing(10);
    bar->addWidget(progressView_, 1);
    bar->addWidget(percentageLabel_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    column->addWidget(titleLabel_);
    column->addLayout(bar);
    column->addLayout(buttons);
}
