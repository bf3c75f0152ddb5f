#pragma once

#include "model/SLPlistManager.h"
#include "model/SLPointerStyle.h"
#include "model/SLPointerStyleManager.h"
#include "platform/core/SLObservable.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>

// Hot-button functions (the "button_setting" values).
enum SLButtonSetting : uint64_t {
    SLButtonSettingBlackout = 0,
    SLButtonSettingSlideShow = 1,
    SLButtonSettingCursorControl = 2,
    SLButtonSettingHighlighter = 3,
    SLButtonSettingMagnifier = 4,
};

// One device record: typed working values, and the record as last loaded or saved
// (dirtyDeviceDict) that they are reset from and saved through. Setters change only the working
// value; nothing reaches the file before syncronizedDeviceDictWithPropertiesAndUpdate. Main thread
// only.
class SLDevice {
  public:
    // Largest signed 64-bit value: no battery level known.
    static constexpr uint64_t kBatteryUnknown = 9223372036854775807ULL;

    // "button_setting" 0, "pointer_size" 1, "pointer_style_id" 1, "present_desktop" 2,
    // "pointer_speed" 2.
    static QVariantMap defalutDeviceDict();

    explicit SLDevice(const QVariantMap& deviceDict, SLPlistManager& store = SLPlistManager::sharedInstance(),
                      SLPointerStyleManager& styles = SLPointerStyleManager::defaultManager());
    SLDevice(const SLDevice&) = delete;
    SLDevice& operator=(const SLDevice&) = delete;

    // Writes the working values into the stored copy and that into the settings file.
    void syncronizedDeviceDictWithPropertiesAndUpdate();
    void resetButtonSettingPageByDeviceDict();
    void resetPointerStylePageByDeviceDict();
    // The pointer settings (not the button setting) back to the defaults, in the stored copy too.
    void resetPointerStyleToDefault();

    const QVariantMap& dirtyDeviceDict() const { return dirtyDeviceDict_; }
    const QString& productID() const { return productID_; }
    const QString& serialID() const { return serialID_; }

    uint64_t buttonSetting() const { return buttonSetting_.get(); }
    void setButtonSetting(uint64_t value) { buttonSetting_.set(value); }
    // Observed by the action dispatcher; notifies on every set.
    SLObservable<uint64_t>& buttonSettingObservable() { return buttonSetting_; }

    uint64_t pointerSize() const { return pointerSize_; }
    void setPointerSize(uint64_t value) { pointerSize_ = value; }
    // Nothing when the stored "pointer_style_id" names no style.
    const SLPointerStyleRef& pointerStyle() const { return pointerStyle_; }
    void setPointerStyle(SLPointerStyleRef style) { pointerStyle_ = std::move(style); }
    // The picture the pointer shows: the style's own, or, when that cannot be read, the default
    // style's (the one the defaults select); null without a style.
    QImage pointerImage() const;
    uint64_t presentDesktop() const { return presentDesktop_; }
    void setPresentDesktop(uint64_t value) { presentDesktop_ = value; }
    uint64_t pointerSpeed() const { return pointerSpeed_; }
    void setPointerSpeed(uint64_t value) { pointerSpeed_ = value; }
    uint64_t battery() const { return battery_; }
    void setBattery(uint64_t value) { battery_ = value; }
    const std::optional<QString>& firmwareVersion() const { return firmwareVersion_; }
    void setFirmwareVersion(std::optional<QString> value) { firmwareVersion_ = std::move(value); }

  private:
    uint64_t storedUnsigned(const char* key) const;

    SLPlistManager& store_;
    SLPointerStyleManager& styles_;
    QVariantMap dirtyDeviceDict_;
    QString productID_;
    QString serialID_;
    SLObservable<uint64_t> buttonSetting_;
    uint64_t pointerSize_ = 0;
    SLPointerStyleRef pointerStyle_;
    uint64_t presentDesktop_ = 0;
    uint64_t pointerSpeed_ = 0;
    uint64_t battery_ = 0;
    std::optional<QString> firmwareVersion_;
};

using SLDeviceRef = std::shared_ptr<SLDevice>;
