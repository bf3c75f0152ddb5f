#pragma once

#include "platform/core/SLNotificationCenter.h"
#include "ui/controls/SLViewController.h"

#include <QString>

#include <cstdint>

class QLabel;
class SLTextField;
class SLZodivozuzList;

// Tab 2: the paired presenter as a picture and its firmware version and battery level, as text and
// a five-step battery picture, or a message when nothing is known. Follows the receiver's battery,
// firmware and pair-state reports while it is on screen. Main thread only.
class SLToolManagerViewController : public SLViewController {
  public:
    explicit SLToolManagerViewController(QWidget* parent = nullptr);

    void loadState();
    // An empty or absent version changes nothing.
    void setFirmwareVersion(const std::optional<QString>& version);
    // kBatteryUnknown hides the battery picture and line.
    void setBattery(uint64_t level);
    // "ba0" to "ba100" by the level's fraction.
    static QString batteryImageName(uint64_t level);

    SLZodivozuzList* zodivozuzList() const { return zodivozuzList_; }
    SLTextField* fwVersionTextField() const { return fwVersionTextField_; }
    SLTextField* batteryTextField() const { return batteryTextField_; }
    QLabel* batteryImageView() const { return batteryImageView_; }
    const QString& batteryImageShown() const { return batteryImageShown_; }
    QWidget* messageContainer() const { return seconde2Container_; }
    SLTextField* containerMessageLabel() const { return containerMessageLabel_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void setupUIIfNeeded();

    QString fmverstr_;
    QWidget* firstContainer_ = nullptr;
    SLZodivozuzList* zodivozuzList_ = nullptr;
    QWidget* secondContainer_ = nullptr;
    SLTextField* fwVersionTextField_ = nullptr;
    SLTextField* batteryTextField_ = nullptr;
    QLabel* batteryImageView_ = nullptr;
    QString batteryImageShown_;
    QWidget* seconde2Container_ = nullptr;
    SLTextField* containerMessageLabel_ = nullptr;
    SLObservation observations_[3];
};
