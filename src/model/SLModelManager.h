#pragma once

#include "model/SLDevice.h"
#include "model/SLDongle.h"

#include <memory>

// Holds the receiver and the device whose settings are in force: the "General" record, created
// with the defaults when the file has none. Main thread only.
class SLModelManager {
  public:
    static SLModelManager& sharedInstance();

    explicit SLModelManager(SLPlistManager& store = SLPlistManager::sharedInstance(),
                            SLPointerStyleManager& styles = SLPointerStyleManager::defaultManager());
    SLModelManager(const SLModelManager&) = delete;
    SLModelManager& operator=(const SLModelManager&) = delete;

    // Builds settingDevice from the "General" record.
    void settingGeneralSettings();

    const SLDeviceRef& settingDevice() const { return settingDevice_; }
    void setSettingDevice(SLDeviceRef device) { settingDevice_ = std::move(device); }
    const std::shared_ptr<SLDongle>& currentDongle() const { return currentDongle_; }
    void setCurrentDongle(std::shared_ptr<SLDongle> dongle) { currentDongle_ = std::move(dongle); }

  private:
    SLPlistManager& store_;
    SLPointerStyleManager& styles_;
    SLDeviceRef settingDevice_;
    std::shared_ptr<SLDongle> currentDongle_;
};
