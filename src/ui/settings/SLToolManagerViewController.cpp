#include "ui/settings/SLToolManagerViewController.h"

#include "actions/SLGlobalObjectManager.h"
#include "localization/SLLocalizedStringManager.h"
#include "model/SLModelManager.h"
#include "platform/core/SLNotificationNames.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLNamedImage.h"
#include "ui/settings/SLZodivozuzList.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QString text(const QString& key) {
    return SLLocalizedStringManager::sharedInstance().localizedStringAtKey(key);
}
} // namespace

SLToolManagerViewController::SLToolManagerViewController(QWidget* parent)
    : SLViewController("SLToolManagerViewController", parent) {
    setupUIIfNeeded();
}

void SLToolManagerViewController::setupUIIfNeeded() {
    setBackgroundColor(Qt::white);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(28, 22, 28, 18);
    page->setSpacing(16);
    firstContainer_ = new QWidget(this);
    auto* upper = new QVBoxLayout(firstContainer_);
    upper->setContentsMargins(0, 0, 0, 0);
    auto* title = new SLTextField(firstContainer_);
    title->setFont(SLTheme::themeBoldFontSize(SLTheme::kThemeFontSize));
    title->setLocalizedKey("SL036");
    upper->addWidget(title);
    zodivozuzList_ = new SLZodivozuzList(firstContainer_);
    zodivozuzList_->setFixedHeight(100);
    upper->addWidget(zodivozuzList_);
    page->addWidget(firstContainer_);

    // The message lies over the firmware and battery lines, in the same cell.
    auto* lower = new QGridLayout;
    secondContainer_ = new QWidget(this);
    auto* values = new QGridLayout(secondContainer_);
    values->setContentsMargins(0, 0, 0, 0);
    values->setHorizontalSpacing(12);
    fwVersionTextField_ = new SLTextField(secondContainer_);
    fwVersionTextField_->setObjectName("fwVersionTextField");
    batteryTextField_ = new SLTextField(secondContainer_);
    batteryTextField_->setObjectName("batteryTextField");
    batteryImageView_ = new QLabel(secondContainer_);
    batteryImageView_->setObjectName("batteryImageView");
    batteryImageView_->setFixedSize(48, 24);
    values->addWidget(fwVersionTextField_, 0, 0, 1, 2);
    values->addWidget(batteryTextField_, 1, 0);
    values->addWidget(batteryImageView_, 1, 1, Qt::AlignLeft);
    values->setColumnStretch(2, 1);
    seconde2Container_ = new QWidget(this);
    auto* message = new QVBoxLayout(seconde2Container_);
    message->setContentsMargins(0, 0, 0, 0);
    containerMessageLabel_ = new SLTextField(seconde2Container_);
    containerMessageLabel_->setObjectName("containerMessageLabel");
    containerMessageLabel_->setWraps(true);
    containerMessageLabel_->setLocalizedKey("SL044");
    containerMessageLabel_->setFixedWidth(480);
    containerMessageLabel_->setFixedHeight(containerMessageLabel_->heightForWidth(480));
    message->addWidget(containerMessageLabel_);
    lower->addWidget(secondContainer_, 0, 0, Qt::AlignTop);
    lower->addWidget(seconde2Container_, 0, 0, Qt::AlignTop);
    page->addLayout(lower);
    page->addStretch(1);
    loadState();
}

void SLToolManagerViewController::showEvent(QShowEvent* event) {
    QPointer<SLToolManagerViewController> weak(this);
    const char* names[] = {kSLDongleNotificationNameBattery, kSLDongleNotificationNameFirmwareVersion,
                           kSLDongleNotificationNameHasWaked};
    for (int i = 0; i < 3; ++i)
        observations_[i] =
            SLObservation(SLNotificationCenter::defaultCenter(), names[i], [weak](const SLNotification&) {
                if (weak)
                    weak->loadState();
            });
    loadState();
    SLViewController::showEvent(event);
}

void SLToolManagerViewController::hideEvent(QHideEvent* event) {
    for (SLObservation& observation : observations_)
        observation.reset();
    SLViewController::hideEvent(event);
}

void SLToolManagerViewController::loadState() {
    const bool paired = SLGlobalObjectManager::sharedInstance().paired();
    const SLDevice& device = *SLModelManager::sharedInstance().settingDevice();
    zodivozuzList_->setShowOne(paired);
    zodivozuzList_->reloadData();
    // A record without a level reads as 0, and the receiver's 0 is stored as unknown: 0 is never a
    // level that was reported.
    if (paired && device.battery() != SLDevice::kBatteryUnknown && device.battery() != 0) {
        setFirmwareVersion(device.firmwareVersion());
        setBattery(device.battery());
        seconde2Container_->hide();
        secondContainer_->show();
        return;
    }
    // The message lies over the lines: they keep their text, hidden under it.
    containerMessageLabel_->setLocalizedKey("SL044");
    secondContainer_->hide();
    seconde2Container_->show();
}

void SLToolManagerViewController::setFirmwareVersion(const std::optional<QString>& version) {
    if (!version || version->isEmpty())
        return;
    fmverstr_ = *version;
    fwVersionTextField_->setText(QStringLiteral("%1: %2").arg(text("SL020"), fmverstr_));
}

QString SLToolManagerViewController::batteryImageName(uint64_t level) {
    const double fraction = double(level) / 100.0;
    if (fraction < 0.125)
        return "ba0";
    if (fraction < 0.375)
        return "ba25";
    if (fraction < 0.625)
        return "ba50";
    if (fraction < 0.875)
        return "ba75";
    return "ba100";
}

void SLToolManagerViewController::setBattery(uint64_t level) {
    const bool known = level != SLDevice::kBatteryUnknown;
    batteryImageView_->setVisible(known);
    batteryTextField_->setVisible(known);
    if (!known)
        return;
    batteryTextField_->setText(QStringLiteral("%1: %2%").arg(text("SL021")).arg(level));
    batteryImageShown_ = batteryImageName(level);
    batteryImageView_->setPixmap(
        SLNamedImage::iconNamed(batteryImageShown_).pixmap(batteryImageView_->size(), devicePixelRatioF()));
    secondContainer_->updateGeometry();
}
