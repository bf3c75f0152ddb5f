#pragma once

#include "model/SLDevice.h"

#include <QString>

#include <vector>

// The receiver and the presenters paired to it: one device for every record that is not the
// "General" one, in table order. Main thread only.
class SLDongle {
  public:
    explicit SLDongle(SLPlistManager& store = SLPlistManager::sharedInstance(),
                      SLPointerStyleManager& styles = SLPointerStyleManager::defaultManager());

    // New device objects each time.
    void reloadPairedDevices();
    // A new record holds only "_id" and "serial_id"; an existing one is left as it is.
    void addDevice(const QString& serialID);
    void removeDevice(const QString& serialID);

    const std::vector<SLDeviceRef>& pairedDevices() const { return pairedDevices_; }

  private:
    SLPlistManager& store_;
    SLPointerStyleManager& styles_;
    std::vector<SLDeviceRef> pairedDevices_;
};
