#include "DocumentsFolderFixture.h"
#include "model/SLModelManager.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

QVariantMap generalOnDisk(const QVariantMap& root) {
    for (const QVariant& record : root.value("Device_Status").toList()) {
        if (record.toMap().value("serial_id") == "General")
            return record.toMap();
    }
    return {};
}

} // namespace

// The store and catalogue of one test's documents folder.
class SLDeviceTest : public DocumentsFolderFixture {
  protected:
    void open(const QVariantList& devices) {
        store_.emplace(writeDefaults(devices, builtInStyles()));
        styles_.emplace(*store_);
    }
    std::optional<SLPlistManager> store_;
    std::optional<SLPointerStyleManager> styles_;
};

TEST_F(SLDeviceTest, FirstStartWritesTheGeneralRecordWithTheDefaults) {
    open(QVariantList());
    SLModelManager model(*store_, *styles_);
    QVariantMap expected = SLDevice::defaultDeviceDict();
    expected.insert("_id", u(1));
    expected.insert("serial_id", "General");
    EXPECT_EQ(generalOnDisk(settingsOnDisk()), expected);

    const SLDevice& device = *model.settingDevice();
    EXPECT_EQ(device.serialID(), "General");
    EXPECT_EQ(device.battery(), 0u);
    EXPECT_EQ(device.buttonSetting(), 0u);
    EXPECT_EQ(device.pointerSize(), 1u);
    EXPECT_EQ(device.pointerSpeed(), 2u);
    EXPECT_EQ(device.presentDesktop(), SLPresentDesktop::LastUsed);
    ASSERT_NE(device.pointerStyle(), nullptr);
    EXPECT_EQ(device.pointerStyle()->_id(), 1u);
    EXPECT_EQ(device.firmwareVersion(), std::nullopt);
    EXPECT_TRUE(model.currentDongle()->pairedDevices().empty());
}

TEST_F(SLDeviceTest, ResetToDefaultThenCancelKeepsTheDefaultsAndCloseWritesThem) {
    QVariantMap general{
        {"_id", u(1)},           {"serial_id", "General"},   {"button_setting", u(4)},
        {"pointer_size", u(2)},  {"pointer_style_id", u(2)}, {"present_desktop", u(0)},
        {"pointer_speed", u(4)}, {"battery", u(55)},         {"firmware_version", "FW000001"}};
    open(QVariantList{general});
    SLModelManager model(*store_, *styles_);
    SLDevice& device = *model.settingDevice();
    device.setButtonSetting(1);
    device.resetPointerStyleToDefault();
    // Cancel.
    device.resetPointerStylePageByDeviceDict();
    device.resetButtonSettingPageByDeviceDict();
    EXPECT_EQ(device.buttonSetting(), 4u);
    EXPECT_EQ(device.pointerStyle()->_id(), 1u);
    EXPECT_EQ(generalOnDisk(settingsOnDisk()).value("pointer_size"), u(2))
        << "nothing written before closing";
    // Closing the window.
    device.synchronizedDeviceDictWithPropertiesAndUpdate();
    QVariantMap expected = general;
    expected.insert(SLDevice::defaultDeviceDict());
    expected.insert("button_setting", u(4));
    EXPECT_EQ(generalOnDisk(settingsOnDisk()), expected);
}

TEST_F(SLDeviceTest, SavingWithoutFirmwareOrStyleKeepsTheStoredVersionAndStoresZero) {
    open(
        QVariantList{QVariantMap{{"_id", u(1)}, {"serial_id", "General"}, {"firmware_version", "FW010203"}}});
    SLModelManager model(*store_, *styles_);
    SLDevice& device = *model.settingDevice();
    device.setFirmwareVersion(std::nullopt);
    device.setPointerStyle(nullptr);
    device.setBattery(SLDevice::kBatteryUnknown);
    device.synchronizedDeviceDictWithPropertiesAndUpdate();
    const QVariantMap stored = generalOnDisk(settingsOnDisk());
    EXPECT_EQ(stored.value("firmware_version"), "FW010203");
    EXPECT_EQ(stored.value("pointer_style_id"), u(0));
    EXPECT_EQ(stored.value("battery"), u(0)) << "unknown is stored as no level, not as a huge number";
    EXPECT_FALSE(device.storedDeviceDict().contains("firmware_version"));

    device.setFirmwareVersion(QString("FW040506"));
    device.synchronizedDeviceDictWithPropertiesAndUpdate();
    EXPECT_EQ(generalOnDisk(settingsOnDisk()).value("firmware_version"), "FW040506");
}

// Files written before unknown was stored as 0 still read as unknown; every stored level round-trips
// through a save as the file's readers take it.
TEST_F(SLDeviceTest, StoredBatteryLevelsReadAndSaveAsTheirReadersExpect) {
    struct Case {
        std::optional<uint64_t> stored;
        uint64_t read;
        uint64_t savedAgain;
    };
    const Case cases[] = {
        {std::nullopt, 0, 0},
        {57, 57, 57},
        {9223372036854775807ULL, SLDevice::kBatteryUnknown, 0},
    };
    for (const Case& c : cases) {
        QVariantMap general{{"_id", u(1)}, {"serial_id", "General"}};
        if (c.stored)
            general.insert("battery", u(*c.stored));
        QFile::remove(settingsFile()); // each case starts from its defaults
        open(QVariantList{general});
        SLModelManager model(*store_, *styles_);
        SLDevice& device = *model.settingDevice();
        EXPECT_EQ(device.battery(), c.read);
        device.synchronizedDeviceDictWithPropertiesAndUpdate();
        EXPECT_EQ(generalOnDisk(settingsOnDisk()).value("battery"), u(c.savedAgain));
    }
}

TEST_F(SLDeviceTest, FieldsOfTheWrongTypeReadAsEmptyOrZero) {
    open(QVariantList());
    const SLDevice device(QVariantMap{{"serial_id", u(42)},
                                      {"product_id", QVariantList()},
                                      {"button_setting", "2"},
                                      {"pointer_size", 2.0},
                                      {"pointer_style_id", u(2)},
                                      {"firmware_version", u(1)}},
                          *store_, *styles_);
    EXPECT_EQ(device.serialID(), "");
    EXPECT_EQ(device.productID(), "");
    EXPECT_EQ(device.buttonSetting(), 0u);
    EXPECT_EQ(device.pointerSize(), 2u);
    EXPECT_EQ(device.pointerStyle()->imageName(), "pointer_arrow");
    EXPECT_EQ(device.firmwareVersion(), std::nullopt);
}

TEST_F(SLDeviceTest, UnknownStyleIdGivesNoStyle) {
    open(QVariantList{QVariantMap{{"_id", u(1)}, {"serial_id", "General"}, {"pointer_style_id", u(99)}}});
    CaptureStdout();
    SLModelManager model(*store_, *styles_);
    EXPECT_NE(GetCapturedStdout().find("[Warn] No pointer style with _id 99"), std::string::npos);
    EXPECT_EQ(model.settingDevice()->pointerStyle(), nullptr);
}

TEST_F(SLDeviceTest, WithoutADeviceTableTheSettingsInForceAreEmpty) {
    store_.emplace(writeDefaults(QVariant(), builtInStyles()));
    styles_.emplace(*store_);
    const QByteArray before = readFile(settingsFile());
    CaptureStdout();
    SLModelManager model(*store_, *styles_);
    EXPECT_NE(GetCapturedStdout().find("[Warn] nil value to update at key Device_Status"), std::string::npos);
    const SLDevice& device = *model.settingDevice();
    EXPECT_EQ(device.serialID(), "");
    EXPECT_EQ(device.pointerSize(), 0u);
    EXPECT_EQ(device.presentDesktop(), SLPresentDesktop::Primary);
    EXPECT_EQ(device.pointerStyle(), nullptr);
    EXPECT_EQ(readFile(settingsFile()), before);
}

TEST_F(SLDeviceTest, DongleAddsOnceRemovesAndRebuildsItsList) {
    open(QVariantList());
    SLModelManager model(*store_, *styles_);
    SLDongle& dongle = *model.currentDongle();
    dongle.addDevice("Development");
    dongle.addDevice("Development");
    ASSERT_EQ(dongle.pairedDevices().size(), 1u);
    EXPECT_EQ(dongle.pairedDevices().front()->storedDeviceDict(),
              (QVariantMap{{"_id", u(2)}, {"serial_id", "Development"}}));

    const SLDeviceRef before = dongle.pairedDevices().front();
    const QByteArray file = readFile(settingsFile());
    dongle.removeDevice("Nobody");
    EXPECT_EQ(readFile(settingsFile()), file);
    ASSERT_EQ(dongle.pairedDevices().size(), 1u);
    EXPECT_NE(dongle.pairedDevices().front(), before);

    dongle.removeDevice("Development");
    EXPECT_TRUE(dongle.pairedDevices().empty());
    EXPECT_EQ(settingsOnDisk().value("Device_Status").toList().size(), 1);
}

TEST_F(SLDeviceTest, ButtonSettingObserversHearEverySet) {
    open(QVariantList());
    SLModelManager model(*store_, *styles_);
    std::vector<std::pair<uint64_t, uint64_t>> heard;
    model.settingDevice()->buttonSettingObservable().observe(
        [&](uint64_t o, uint64_t n) { heard.emplace_back(o, n); });
    model.settingDevice()->setButtonSetting(2);
    model.settingDevice()->resetButtonSettingPageByDeviceDict();
    EXPECT_EQ(heard, (std::vector<std::pair<uint64_t, uint64_t>>{{0, 2}, {2, 0}}));
}
