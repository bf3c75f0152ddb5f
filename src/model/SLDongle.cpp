#include "model/SLDongle.h"

SLDongle::SLDongle(SLPlistManager& store, SLPointerStyleManager& styles) : store_(store), styles_(styles) {
    reloadPairedDevices();
}

void SLDongle::reloadPairedDevices() {
    std::vector<SLDeviceRef> devices;
    for (const QVariantMap& record : store_.queryDevicesNotContains({QStringLiteral("General")}))
        devices.push_back(std::make_shared<SLDevice>(record, store_, styles_));
    pairedDevices_ = std::move(devices);
}

void SLDongle::addDevice(const QString& serialID) {
    store_.insertOrUpdateDeviceSerialID(serialID, std::nullopt);
    reloadPairedDevices();
}

void SLDongle::removeDevice(const QString& serialID) {
    store_.removeDeviceID(serialID);
    reloadPairedDevices();
}
