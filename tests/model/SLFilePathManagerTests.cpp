#include "DocumentsFolderFixture.h"
#include "model/SLFilePathManager.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

using SLFilePathManagerTest = DocumentsFolderFixture;

TEST_F(SLFilePathManagerTest, DocumentsAndDcdFoldersAreCreatedOnceUnderXdgDataHome) {
    CaptureStdout();
    EXPECT_EQ(SLFilePathManager::dcdDocumentPath(), documentsFolder() + "/dcd");
    EXPECT_EQ(SLFilePathManager::documentPath(), documentsFolder());
    EXPECT_EQ(GetCapturedStdout(), "[Debug] Need to create a document\n[Debug] Need to create a document\n");
    EXPECT_TRUE(QFileInfo(documentsFolder() + "/dcd").isDir());
}

TEST_F(SLFilePathManagerTest, RelativeXdgDataHomeIsIgnoredForTheHomeDefault) {
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", root_.path().toUtf8());
    qputenv("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(SLFilePathManager::documentPath(),
              root_.path() + "/.local/share/Stagelume for Varia Zodivozuz");
    qputenv("HOME", home);
}

TEST_F(SLFilePathManagerTest, FilePathAppendsNameAndExtension) {
    EXPECT_EQ(SLFilePathManager::filePath("DeviceSetting", "plist"),
              documentsFolder() + "/DeviceSetting.plist");
    EXPECT_EQ(SLFilePathManager::filePath("20240131120000123_  42"),
              documentsFolder() + "/20240131120000123_  42");
}

TEST_F(SLFilePathManagerTest, EmptyNameIsLoggedAndGivesTheFolderItself) {
    SLFilePathManager::documentPath();
    CaptureStdout();
    EXPECT_EQ(SLFilePathManager::filePath(QString()), documentsFolder());
    EXPECT_EQ(GetCapturedStdout(), "[Alert] Not a valid file name\n");
}

TEST_F(SLFilePathManagerTest, NamesThatLeaveTheFolderAreRefused) {
    SLFilePathManager::documentPath();
    for (const char* name :
         {"../DeviceSetting.plist", "..", ".", "/etc/passwd", "pictures/a.png", "a/../../b"}) {
        CaptureStdout();
        EXPECT_EQ(SLFilePathManager::filePath(name), std::nullopt) << name;
        EXPECT_EQ(GetCapturedStdout(), "[Alert] Not a valid file name: " + std::string(name) + "\n");
    }
    EXPECT_EQ(SLFilePathManager::filePath("a..b.png"), documentsFolder() + "/a..b.png")
        << "dots inside a name are fine";
}

TEST_F(SLFilePathManagerTest, PlainFileInTheWayMakesEveryPathNothing) {
    writeFile(documentsFolder(), "not a folder");
    CaptureStdout();
    EXPECT_EQ(SLFilePathManager::documentPath(), std::nullopt);
    EXPECT_EQ(SLFilePathManager::filePath("DeviceSetting", "plist"), std::nullopt);
    EXPECT_EQ(SLFilePathManager::dcdDocumentPath(), std::nullopt);
    const std::string once = "[Debug] Need to create a document\n[Warn] Create fail.\n";
    EXPECT_EQ(GetCapturedStdout(), once + once + once);
    EXPECT_EQ(readFile(documentsFolder()), "not a folder");
}

TEST(SLFilePathManagerNames, GeneratedNamesPadTheRandomNumberWithBlanks) {
    const QDateTime moment(QDate(2024, 1, 31), QTime(12, 0, 0, 123));
    const struct {
        int random;
        const char* expected;
    } cases[] = {
        {42, "20240131120000123_  42"},
        {7, "20240131120000123_   7"},
        {0, "20240131120000123_   0"},
        {9998, "20240131120000123_9998"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SLFilePathManager::generatedImageName(moment, c.random), c.expected);
}

TEST(SLFilePathManagerNames, FreshNamesAreLocalTimeStampUnderscoreAndFourCharacters) {
    const QRegularExpression shape("^\\d{17}_[ \\d]{3}\\d$");
    for (int i = 0; i < 20; ++i) {
        const QString name = SLFilePathManager::generatedImageName();
        EXPECT_TRUE(shape.match(name).hasMatch()) << name.toStdString();
    }
    const QDateTime utcMoment(QDate(2024, 1, 31), QTime(12, 0, 0, 5), QTimeZone::utc());
    EXPECT_TRUE(SLFilePathManager::generatedImageName(utcMoment, 1)
                    .startsWith(utcMoment.toLocalTime().toString("yyyyMMddHHmmsszzz")));
}
