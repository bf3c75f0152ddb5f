#include "DocumentsFolderFixture.h"
#include "model/SLPlistManager.h"
#include "model/SLPointerStyle.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/stat.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

QVariantMap device(qulonglong id, const QString& serial) {
    return {{"_id", u(id)}, {"serial_id", serial}};
}

QList<qulonglong> ids(const QList<QVariantMap>& records) {
    QList<qulonglong> result;
    for (const QVariantMap& record : records)
        result.append(record.value("_id").toULongLong());
    return result;
}

QStringList serials(const QList<QVariantMap>& records) {
    QStringList result;
    for (const QVariantMap& record : records)
        result.append(record.value("serial_id").toString());
    return result;
}

} // namespace

using SLPlistManagerTest = DocumentsFolderFixture;

TEST_F(SLPlistManagerTest, FirstStartCopiesTheDefaultsAndASecondStartLeavesTheFileAlone) {
    const QString defaults = writeDefaults();
    SLPlistManager first(defaults);
    EXPECT_EQ(readFile(settingsFile()), readFile(defaults));
    EXPECT_EQ(first.deviceSettingDict()->value("Version").toULongLong(), 1u);
    EXPECT_EQ(first.queryAllPointerStyle().size(), 3);

    const QByteArray before = readFile(settingsFile());
    SLPlistManager second(writeDefaults(QVariantList(), builtInStyles(), 7));
    EXPECT_EQ(readFile(settingsFile()), before);
    EXPECT_EQ(second.deviceSettingDict()->value("Version").toULongLong(), 1u);
}

TEST_F(SLPlistManagerTest, MissingDefaultFileIsAnAlertAndAnEmptyStore) {
    CaptureStdout();
    SLPlistManager store(root_.filePath("absent.plist"));
    store.insertOrUpdateDeviceSerialID("General", std::nullopt);
    const std::string log = GetCapturedStdout();
    EXPECT_NE(log.find("[Alert] "), std::string::npos);
    EXPECT_NE(log.find("[Warn] nil value to update at key Device_Status\n"), std::string::npos);
    EXPECT_FALSE(store.deviceSettingDict().has_value());
    EXPECT_TRUE(store.queryDevicesNotContains({}).isEmpty());
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

// A settings dictionary without usable tables is left exactly as it is: logged, never repaired.
TEST_F(SLPlistManagerTest, UnusableUserFilesAreNeverRewritten) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* warning;
    } cases[] = {
        {"no device table", SLPropertyList::xmlData(QVariantMap{{"Pointer_Style", QVariantList()}}),
         "nil value to update at key Device_Status"},
        {"device table is a string",
         SLPropertyList::xmlData(QVariantMap{{"Device_Status", "x"}, {"Pointer_Style", QVariantList()}}),
         "nil value to update at key Device_Status"},
    };
    const QString defaults = writeDefaults();
    for (const auto& c : cases) {
        writeFile(settingsFile(), c.bytes);
        CaptureStdout();
        SLPlistManager store(defaults);
        store.insertOrUpdateDeviceSerialID("General", QVariantMap{{"button_setting", u(2)}});
        store.removeDeviceID("General");
        const std::string log = GetCapturedStdout();
        EXPECT_NE(log.find(std::string("[Warn] ") + c.warning + "\n"), std::string::npos) << c.name << log;
        EXPECT_EQ(readFile(settingsFile()), c.bytes) << c.name;
        EXPECT_TRUE(store.queryDevices({"General"}).isEmpty()) << c.name;
    }
}

// A file that is no settings dictionary is kept beside the new one, bytes intact, under a name that
// says so and when; the store starts from the defaults and changes are saved again.
TEST_F(SLPlistManagerTest, DamagedUserFileIsKeptAsideAndTheDefaultsTakeOver) {
    const QString defaults = writeDefaults();
    const QByteArray whole = SLPropertyList::xmlData(QVariantMap{
        {"Device_Status", QVariantList{device(1, "General")}}, {"Pointer_Style", builtInStyles()}});
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"garbage", "this is not a property list", "not a property list"},
        {"empty", "", "empty"},
        {"truncated", whole.left(whole.size() / 2), "not a property list"},
        {"array root", SLPropertyList::xmlData(QVariantList{1, 2}), "not a dictionary"},
        // 50,000 nested arrays (750 KB) overflowed the stack at every start.
        {"deep",
         "<plist>" + QByteArray("<array>").repeated(50'000) + QByteArray("</array>").repeated(50'000) +
             "</plist>",
         "nested more than 64 levels deep"},
    };
    const QRegularExpression asideName(R"(^DeviceSetting\.damaged-\d{8}-\d{6}(-\d+)?\.plist$)");
    QStringList seen;
    for (const auto& c : cases) {
        writeFile(settingsFile(), c.bytes);
        CaptureStdout();
        SLPlistManager store(defaults);
        const std::string log = GetCapturedStdout();
        const std::string expected =
            "[Alert] " + settingsFile().toStdString() + " is " + c.reason + ": kept as ";
        EXPECT_EQ(log.rfind(expected, 0), 0u) << c.name << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << log;

        QStringList aside = QDir(documentsFolder()).entryList({"DeviceSetting.damaged-*"}, QDir::Files);
        for (const QString& old : seen)
            aside.removeOne(old);
        ASSERT_EQ(aside.size(), 1) << c.name;
        seen.append(aside.first());
        EXPECT_TRUE(asideName.match(aside.first()).hasMatch()) << aside.first().toStdString();
        EXPECT_EQ(readFile(inDocuments(aside.first())), c.bytes) << c.name;
        EXPECT_NE(log.find(aside.first().toStdString()), std::string::npos) << c.name << log;

        EXPECT_EQ(readFile(settingsFile()), readFile(defaults)) << c.name;
        EXPECT_EQ(store.queryAllPointerStyle().size(), 3) << c.name << ": no stray adoption of the copy";
        store.insertOrUpdateDeviceSerialID("General", QVariantMap{{"button_setting", u(2)}});
        EXPECT_EQ(settingsOnDisk().value("Device_Status").toList().size(), 1) << c.name;
    }
}

// A FIFO in place of the file would block the start-up for ever: it goes aside unopened.
TEST_F(SLPlistManagerTest, SettingsPathThatIsNoFileGoesAsideUnopened) {
    const QString defaults = writeDefaults();
    QDir().mkpath(documentsFolder());
    ASSERT_EQ(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
    CaptureStdout();
    SLPlistManager store(defaults);
    const std::string log = GetCapturedStdout();
    EXPECT_NE(log.find(" is not a file: kept as "), std::string::npos) << log;
    const QFileInfoList aside =
        QDir(documentsFolder()).entryInfoList({"DeviceSetting.damaged-*"}, QDir::System | QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_FALSE(aside.first().isFile()) << "the FIFO itself";
    EXPECT_EQ(readFile(settingsFile()), readFile(defaults));
    EXPECT_EQ(store.queryAllPointerStyle().size(), 3);
}

// A save that cannot replace the file says why; the change stays in memory and goes out with the
// next save that can.
TEST_F(SLPlistManagerTest, FailedSaveIsAnAlertAndTheChangeGoesOutWithTheNextSave) {
    SLPlistManager store(writeDefaults());
    store.insertOrUpdateDeviceSerialID("General", QVariantMap{{"button_setting", u(2)}});
    // Works also for root, whom a read-only folder would not stop: nothing can be renamed over a
    // folder.
    ASSERT_TRUE(QFile::remove(settingsFile()));
    ASSERT_TRUE(QDir().mkdir(settingsFile()));
    CaptureStdout();
    store.insertOrUpdateDeviceSerialID("General", QVariantMap{{"button_setting", u(3)}});
    const std::string log = GetCapturedStdout();
    EXPECT_EQ(log.rfind("[Alert] Settings not saved (cannot replace " + settingsFile().toStdString(), 0), 0u)
        << log;
    const QList<QVariantMap> general = store.queryDevices({"General"});
    ASSERT_EQ(general.size(), 1);
    EXPECT_EQ(general.first().value("button_setting").toULongLong(), 3u);

    ASSERT_TRUE(QDir().rmdir(settingsFile()));
    store.insertOrUpdateDeviceSerialID("Other", std::nullopt);
    const QVariantList onDisk = settingsOnDisk().value("Device_Status").toList();
    ASSERT_EQ(onDisk.size(), 2);
    EXPECT_EQ(onDisk.at(0).toMap().value("button_setting").toULongLong(), 3u);
    EXPECT_EQ(onDisk.at(1).toMap().value("serial_id").toString(), "Other");
}

TEST_F(SLPlistManagerTest, NewRecordsTakeTheLargestIdPlusOneAndReuseAFreedLargest) {
    SLPlistManager store(writeDefaults());
    store.insertOrUpdateDeviceSerialID(
        "A", QVariantMap{{"_id", u(50)}, {"serial_id", "wrong"}, {"battery", u(80)}});
    store.insertOrUpdateDeviceSerialID("B", std::nullopt);
    store.insertOrUpdateDeviceSerialID("C", std::nullopt);
    EXPECT_EQ(ids(store.queryDevicesNotContains({})), (QList<qulonglong>{1, 2, 3}));
    EXPECT_EQ(store.queryDevices({"A"}).first(),
              (QVariantMap{{"_id", u(1)}, {"serial_id", "A"}, {"battery", u(80)}}));
    EXPECT_EQ(store.queryDevices({"B"}).first(), device(2, "B"));

    store.removeDeviceID("C");
    store.insertOrUpdateDeviceSerialID("D", std::nullopt);
    EXPECT_EQ(serials(store.queryDevicesNotContains({})), (QStringList{"A", "B", "D"}));
    EXPECT_EQ(store.queryDevices({"D"}).first().value("_id").toULongLong(), 3u);
    EXPECT_EQ(QVariant(*store.deviceSettingDict()), QVariant(settingsOnDisk()));
}

TEST_F(SLPlistManagerTest, UpdateChangesOnlyTheStatementsKeysInPlace) {
    SLPlistManager store(writeDefaults(QVariantList{device(1, "General"), device(2, "X")}, builtInStyles()));
    store.insertOrUpdateDeviceSerialID("General",
                                       QVariantMap{{"firmware_version", "FW010203"}, {"battery", u(90)}});
    store.insertOrUpdateDeviceSerialID("General", QVariantMap{{"battery", u(40)}, {"button_setting", u(3)}});
    store.insertOrUpdateDeviceSerialID("General", std::nullopt);
    const QVariantMap general = settingsOnDisk().value("Device_Status").toList().first().toMap();
    EXPECT_EQ(general, (QVariantMap{{"_id", u(1)},
                                    {"serial_id", "General"},
                                    {"firmware_version", "FW010203"},
                                    {"battery", u(40)},
                                    {"button_setting", u(3)}}));
    EXPECT_EQ(serials(store.queryDevicesNotContains({})), (QStringList{"General", "X"}));
}

TEST_F(SLPlistManagerTest, QueriesKeepTableOrder) {
    SLPlistManager store(writeDefaults(
        QVariantList{device(4, "P"), device(1, "General"), device(2, "Q"), "stray"}, builtInStyles()));
    EXPECT_EQ(serials(store.queryDevices({"Q", "P"})), (QStringList{"P", "Q"}));
    EXPECT_EQ(serials(store.queryDevicesNotContains({"General"})), (QStringList{"P", "Q"}));
    EXPECT_TRUE(store.queryDevices({"nobody"}).isEmpty());
}

TEST_F(SLPlistManagerTest, RemovingANonexistentRecordRewritesTheSameFile) {
    SLPlistManager store(writeDefaults(QVariantList{device(1, "General")}, builtInStyles()));
    store.removeDeviceID("General2");
    const QByteArray saved = readFile(settingsFile());
    store.removeDeviceID("nobody");
    store.removePointerStyle(999);
    EXPECT_EQ(readFile(settingsFile()), saved);
    EXPECT_EQ(serials(store.queryDevicesNotContains({})), QStringList{"General"});
}

TEST_F(SLPlistManagerTest, PointerStylesSortByTagThenIdWithoutRewritingTheFile) {
    SLPlistManager store(writeDefaults(QVariantList(), QVariantList{style(9, 2, "add"), style(3, 0, "c"),
                                                                    style(7, 1, "u"), style(1, 0, "a")}));
    const QByteArray before = readFile(settingsFile());
    EXPECT_EQ(ids(store.queryAllPointerStyle()), (QList<qulonglong>{1, 3, 7, 9}));
    EXPECT_EQ(readFile(settingsFile()), before);

    store.addPointerStyle("20240131120000123_  42");
    EXPECT_EQ(store.queryAllPointerStyle().at(3), style(10, 1, "20240131120000123_  42"));
    store.removePointerStyle(3);
    EXPECT_EQ(ids(store.queryAllPointerStyle()), (QList<qulonglong>{1, 7, 10, 9}));
}

TEST_F(SLPlistManagerTest, SaveWithoutValueOrKeyWarnsAndLeavesTheFile) {
    SLPlistManager store(writeDefaults());
    const QByteArray before = readFile(settingsFile());
    const struct {
        QVariant value;
        QString key;
        const char* log;
    } cases[] = {
        {QVariant(), QString(), "[Warn] nil value to update.\n"},
        {QVariant(), "Device_Status", "[Warn] nil value to update at key Device_Status\n"},
        {QVariantList{1}, QString(), "[Warn] update value [1] to nil key\n"},
    };
    for (const auto& c : cases) {
        CaptureStdout();
        store.updateToWholeData(c.value, c.key);
        EXPECT_EQ(GetCapturedStdout(), c.log);
    }
    EXPECT_EQ(readFile(settingsFile()), before);
}

TEST_F(SLPlistManagerTest, OnlyRegularFilesInsideTheFolderAreAdoptedOrOpened) {
    const QString defaults =
        writeDefaults(QVariantList(), QVariantList{style(1, 0, "a"), style(3, 2, "add")});
    { SLPlistManager first(defaults); }
    // A FIFO would block every start on being opened; links count only for regular files inside.
    ASSERT_EQ(::mkfifo(inDocuments("pipe").toLocal8Bit().constData(), 0600), 0);
    QTemporaryDir outside;
    const QString elsewhere = writeFile(outside.filePath("outside.png"), pictureBytes());
    ASSERT_TRUE(QFile::link(elsewhere, inDocuments("link_out")));
    writeFile(inDocuments("inside"), pictureBytes());
    ASSERT_TRUE(QFile::link(inDocuments("inside"), inDocuments("link_in")));

    SLPlistManager store(defaults);
    QStringList adopted;
    for (const QVariantMap& record : store.queryAllPointerStyle())
        adopted << record.value("image_name").toString();
    EXPECT_EQ(adopted, (QStringList{"a", "inside", "link_in", "add"}));
    // A style that names the FIFO reads nothing, at once.
    EXPECT_TRUE(SLPointerStyle(style(9, 1, "pipe")).image().isNull());
}

TEST_F(SLPlistManagerTest, StrayPicturesComeBackAsUserStylesAtStart) {
    const QString defaults = writeDefaults(
        QVariantList(), QVariantList{style(1, 0, "a"), style(2, 1, "kept"), style(3, 2, "add")});
    { SLPlistManager first(defaults); } // creates the folder and the settings file
    for (const char* name : {"20240131120000123_  42", "kept", "notes.plist", "cache.db", ".DS_Store",
                             ".directory", "b_picture"})
        writeFile(inDocuments(name), pictureBytes());
    QDir().mkpath(inDocuments("dcd"));

    SLPlistManager store(defaults);
    const QList<QVariantMap> styles = store.queryAllPointerStyle();
    ASSERT_EQ(styles.size(), 5);
    EXPECT_EQ(styles.at(2), style(4, 1, "20240131120000123_  42"));
    EXPECT_EQ(styles.at(3), style(5, 1, "b_picture"));
    EXPECT_EQ(styles.at(4), style(3, 2, "add"));
}

// The folder holds the app's own files beside the pictures: they never become styles, and a
// style an earlier version made of one goes (with an Alert) while the file stays.
TEST_F(SLPlistManagerTest, OnlyPicturesWithinTheLimitsBecomeStylesAndOtherFilesStayUntouched) {
    const QString defaults = writeDefaults(
        QVariantList(), QVariantList{style(1, 0, "a"), style(2, 1, "ReceiverIDs.txt"), style(3, 2, "add"),
                                     style(4, 1, "gone"), style(5, 1, "kept")});
    { SLPlistManager first(defaults); }
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"ReceiverIDs.txt", "0x1234 0x5678\n"},
        {"ReceiverCalibration.scd", QByteArray(272, '\x05')},
        {"PresentationRoles.json", R"({"roles": []})"},
        {"notes", "these are words, not a picture"},
        {"wide", pictureBytes(QSize(4097, 1))},
        {"padded", pictureBytes()},
        {"kept", pictureBytes()},
        {"mine", pictureBytes()},
    };
    for (const auto& file : files)
        writeFile(inDocuments(file.name), file.bytes);
    // A small picture in a file larger than loading takes (sparse: no disk is spent).
    ASSERT_TRUE(QFile(inDocuments("padded")).resize(SLPointerStyle::kMaximumFileBytes + 1));

    CaptureStdout();
    SLPlistManager store(defaults);
    const std::string log = GetCapturedStdout();
    QStringList named;
    for (const QVariantMap& record : store.queryAllPointerStyle())
        named << record.value("image_name").toString();
    EXPECT_EQ(named, (QStringList{"a", "gone", "kept", "mine", "add"}));
    EXPECT_EQ(log, "[Alert] " + inDocuments("ReceiverIDs.txt").toStdString() +
                       " is not a picture: its pointer style is removed, the file stays.\n");
    for (const auto& file : files)
        EXPECT_TRUE(QFile::exists(inDocuments(file.name))) << file.name;
    EXPECT_EQ(readFile(inDocuments("ReceiverIDs.txt")), "0x1234 0x5678\n");
}
