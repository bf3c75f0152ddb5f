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

// The presentation screen ("present_desktop"): where the pointer starts, the cursor is taken to
// and our blackout shows.
enum class SLPresentDesktop : uint64_t {
    Primary = 0,
    FirstExtended = 1, // the first screen other than the primary one
    LastUsed = 2,      // the screen the pointer was last on
};

// One device record: typed working values, and the record as last loaded or saved
// (storedDeviceDict) that they are reset from and saved through. Setters change only the working
// value; nothing reaches the file before synchronizedDeviceDictWithPropertiesAndUpdate. Main thread
// only.
class SLDevice {
  public:
    // Largest signed 64-bit value: no battery level known.
    static constexpr uint64_t kBatteryUnknown = 9223372036854775807ULL;

    // "button_setting" 0, "pointer_size" 1, "pointer_style_id" 1, "present_desktop" 2,
    // "pointer_speed" 2.
    static QVariantMap defaultDeviceDict();

    explicit SLDevice(const QVariantMap& deviceDict, SLPlistManager& store = SLPlistManager::sharedInstance(),
                      SLPointerStyleManager& styles = SLPointerStyleManager::defaultManager());
    SLDevice(const SLDevice&) = delete;
    SLDevice& operator=(const SLDevice&) = delete;

    // Writes the working values into the stored copy and that into the settings file.
    void synchronizedDeviceDictWithPropertiesAndUpdate();
    void resetButtonSettingPageByDeviceDict();
    void resetPointerStylePageByDeviceDict();
    // The pointer settings (not the button setting) back to the defaults, in the stored copy too.
    void resetPointerStyleToDefault();

    const QVariantMap& storedDeviceDict() const { return storedDeviceDict_; }
    const QString& productID() const { return productID_; }
    const QString& serialID() const { return serialID_; }

    uint64_t buttonSetting() const { return buttonSetting_.get(); }
    void setButtonSetting(uint64_t value) { buttonSetting_.set(value); }
    // Observed by the dispatcher, which changes the hot-button function with it.
    SLObservable<uint64_t>& buttonSettingObservable() { return buttonSetting_; }

    uint64_t pointerSize() const { return pointerSize_; }
    void setPointerSize(uint64_t value) { pointerSize_ = value; }
    // Nothing when the stored "pointer_style_id" names no style.
    const SLPointerStyleRef& pointerStyle() const { return pointerStyle_; }
    void setPointerStyle(SLPointerStyleRef style) { pointerStyle_ = std::move(style); }
    // The picture the pointer shows: the style's own, or, when that cannot be read, the default
    // style's (the one the defaults select); null without a style.
    QImage pointerImage() const;
    // A stored number the choice does not know reads as the primary screen (and stays in the
    // file until the user chooses).
    SLPresentDesktop presentDesktop() const {
        return presentDesktop_ <= 2 ? static_cast<SLPresentDesktop>(presentDesktop_)
                                    : SLPresentDesktop::Primary;
    }
    void setPresentDesktop(SLPresentDesktop value) { presentDesktop_ = static_cast<uint64_t>(value); }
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
    QVariantMap storedDeviceDict_;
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
