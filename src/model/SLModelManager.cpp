#include "model/SLModelManager.h"

namespace {
const QString kGeneral = QStringLiteral("General");
} // namespace

SLModelManager& SLModelManager::sharedInstance() {
    static SLModelManager instance;
    return instance;
}

SLModelManager::SLModelManager(SLPlistManager& store, SLPointerStyleManager& styles)
    : store_(store), styles_(styles) {
    settingGeneralSettings();
    currentDongle_ = std::make_shared<SLDongle>(store_, styles_);
}

void SLModelManager::settingGeneralSettings() {
    QList<QVariantMap> found = store_.queryDevices({kGeneral});
    if (found.isEmpty()) {
        store_.insertOrUpdateDeviceSerialID(kGeneral, SLDevice::defaultDeviceDict());
        found = store_.queryDevices({kGeneral});
    }
    // Without a device table there is nothing to build from: the device then holds empty
    // identifiers, zeros and no pointer style.
    settingDevice_ =
        std::make_shared<SLDevice>(found.isEmpty() ? QVariantMap() : found.first(), store_, styles_);
}
