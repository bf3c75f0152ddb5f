#include "model/SLDevice.h"

#include "model/SLPropertyList.h"

namespace {

QVariant unsignedVariant(uint64_t value) {
    return QVariant::fromValue<qulonglong>(value);
}

QString stringOrEmpty(const QVariant& value) {
    return SLPropertyList::isString(value) ? value.toString() : QString();
}

} // namespace

QVariantMap SLDevice::defaultDeviceDict() {
    return {
        {QStringLiteral("button_setting"), unsignedVariant(0)},
        {QStringLiteral("pointer_size"), unsignedVariant(1)},
        {QStringLiteral("pointer_style_id"), unsignedVariant(1)},
        {QStringLiteral("present_desktop"), unsignedVariant(2)},
        {QStringLiteral("pointer_speed"), unsignedVariant(2)},
    };
}

SLDevice::SLDevice(const QVariantMap& deviceDict, SLPlistManager& store, SLPointerStyleManager& styles)
    : store_(store), styles_(styles), storedDeviceDict_(deviceDict) {
    productID_ = stringOrEmpty(deviceDict.value(QStringLiteral("product_id")));
    serialID_ = stringOrEmpty(deviceDict.value(QStringLiteral("serial_id")));
    battery_ = storedUnsigned("battery");
    const QVariant firmware = deviceDict.value(QStringLiteral("firmware_version"));
    if (SLPropertyList::isString(firmware))
        firmwareVersion_ = firmware.toString();
    resetButtonSettingPageByDeviceDict();
    resetPointerStylePageByDeviceDict();
}

uint64_t SLDevice::storedUnsigned(const char* key) const {
    return SLPropertyList::unsignedValue(storedDeviceDict_.value(QString::fromLatin1(key)));
}

void SLDevice::resetButtonSettingPageByDeviceDict() {
    setButtonSetting(storedUnsigned("button_setting"));
}

void SLDevice::resetPointerStylePageByDeviceDict() {
    pointerSize_ = storedUnsigned("pointer_size");
    pointerSpeed_ = storedUnsigned("pointer_speed");
    presentDesktop_ = storedUnsigned("present_desktop");
    pointerStyle_ = styles_.pointerStyleAtPKID(storedUnsigned("pointer_style_id"));
}

QImage SLDevice::pointerImage() const {
    if (!pointerStyle_ || !pointerStyle_->image().isNull())
        return pointerStyle_ ? pointerStyle_->image() : QImage();
    const uint64_t defaultID =
        SLPropertyList::unsignedValue(defaultDeviceDict().value(QStringLiteral("pointer_style_id")));
    const SLPointerStyleRef fallback = styles_.pointerStyleAtPKID(defaultID);
    return fallback ? fallback->image() : QImage();
}

void SLDevice::resetPointerStyleToDefault() {
    const QVariantMap defaults = defaultDeviceDict();
    for (const char* key : {"pointer_style_id", "pointer_size", "pointer_speed", "present_desktop"})
        storedDeviceDict_.insert(QString::fromLatin1(key), defaults.value(QString::fromLatin1(key)));
    resetPointerStylePageByDeviceDict();
}

void SLDevice::synchronizedDeviceDictWithPropertiesAndUpdate() {
    // The file's readers take 0 for "no level known", as for a record without the key; the
    // in-memory marker stays in memory (files that hold it still read as unknown).
    storedDeviceDict_.insert(QStringLiteral("battery"),
                             unsignedVariant(battery_ == kBatteryUnknown ? 0 : battery_));
    // Without a known version the stored copy drops the key, so the file keeps what it had.
    if (firmwareVersion_)
        storedDeviceDict_.insert(QStringLiteral("firmware_version"), *firmwareVersion_);
    else
        storedDeviceDict_.remove(QStringLiteral("firmware_version"));
    storedDeviceDict_.insert(QStringLiteral("button_setting"), unsignedVariant(buttonSetting()));
    storedDeviceDict_.insert(QStringLiteral("pointer_size"), unsignedVariant(pointerSize_));
    storedDeviceDict_.insert(QStringLiteral("pointer_speed"), unsignedVariant(pointerSpeed_));
    storedDeviceDict_.insert(QStringLiteral("present_desktop"), unsignedVariant(presentDesktop_));
    storedDeviceDict_.insert(QStringLiteral("pointer_style_id"),
                             unsignedVariant(pointerStyle_ ? pointerStyle_->_id() : 0));
    store_.insertOrUpdateDeviceSerialID(serialID_, storedDeviceDict_);
}
