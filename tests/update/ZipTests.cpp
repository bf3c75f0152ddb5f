#include "FakeXdgOpen.h"
#include "ZipWriter.h"
#include "update/SLPackageLauncher.h"
#include "update/UTZippingHelper.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class ZipTest : public ::testing::Test {
  protected:
    // The download folder sits inside a parent the test watches for strays.
    ZipTest() { QDir(parent.path()).mkdir("download"); }
    QString downloads() const { return parent.filePath("download"); }
    QString archive() const { return parent.filePath("download/update.zip"); }
    // Every file below the parent, relative to it.
    QStringList everything() const {
        QStringList found;
        QDirIterator walk(parent.path(),
                          QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
        while (walk.hasNext())
            found << QDir(parent.path()).relativeFilePath(walk.next());
        found.sort();
        return found;
    }

    QTemporaryDir parent;
    FakeXdgOpen xdgOpen;
};

} // namespace

TEST_F(ZipTest, BothPackagesInAFolderAreHandedOverAndTheArchiveGoes) {
    ASSERT_TRUE(
        writeZip(archive(), {{"pkg/", ""}, {"pkg/a.deb", "A"}, {"pkg/b.deb", "B"}, {"pkg/readme.txt", "R"}}));
    std::optional<QString> error;
    EXPECT_TRUE(SLPackageLauncher::unzipAndThenLaunchTheZipAtPath(archive(), &error));
    QStringList opened = xdgOpen.waitForOpened(2);
    opened.sort();
    EXPECT_EQ(opened, (QStringList{downloads() + "/update/pkg/a.deb", downloads() + "/update/pkg/b.deb"}));
    EXPECT_FALSE(QFileInfo::exists(archive()));
}

TEST_F(ZipTest, HostileArchivesAreRefusedWholeAndWriteNothing) {
    const struct {
        const char* what;
        std::vector<ZipTestEntry> entries;
    } cases[] = {
        {"climbing out", {{"ok.deb", "fine"}, {"../evil.deb", "E"}}},
        {"deep climbing", {{"pkg/../../evil.deb", "E"}}},
        {"absolute", {{"ok.deb", "fine"}, {parent.filePath("evil.deb"), "E"}}},
        {"symbolic link", {{"link.deb", "/etc/passwd", true}, {"ok.deb", "fine"}}},
        {"over 1 GiB declared", {{"ok.deb", "fine"}, {"huge.deb", "tiny", false, (int64_t{1} << 30)}}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeZip(archive(), c.entries)) << c.what;
        EXPECT_FALSE(UTZippingHelper::unzip(archive(), downloads() + "/update")) << c.what;
        EXPECT_EQ(everything(), (QStringList{"download", "download/update.zip"})) << c.what;
        QFile::remove(archive());
    }
    std::optional<QString> error;
    ASSERT_TRUE(writeZip(archive(), cases[0].entries));
    SLPackageLauncher::unzipAndThenLaunchTheZipAtPath(archive(), &error);
    EXPECT_TRUE(xdgOpen.opened().isEmpty());
}

TEST_F(ZipTest, MoreThanTenThousandEntriesAreRefused) {
    std::vector<ZipTestEntry> entries;
    for (int i = 0; i <= 10'000; ++i)
        entries.push_back({QString("f%1").arg(i), ""});
    ASSERT_TRUE(writeZip(archive(), entries));
    EXPECT_FALSE(UTZippingHelper::unzip(archive(), downloads() + "/update"));
    EXPECT_FALSE(QFileInfo::exists(downloads() + "/update"));
    entries.pop_back();
    ASSERT_TRUE(writeZip(archive(), entries));
    EXPECT_TRUE(UTZippingHelper::unzip(archive(), downloads() + "/update"));
}

TEST_F(ZipTest, DataLargerThanTheLimitFailsAndLeavesNothingHalfUnpacked) {
    ASSERT_TRUE(writeZip(archive(), {{"a.deb", QByteArray(600, 'a')}, {"b.deb", QByteArray(600, 'b')}}));
    EXPECT_FALSE(UTZippingHelper::unzip(archive(), downloads() + "/update", {.maxTotalBytes = 1000}));
    EXPECT_FALSE(QFileInfo::exists(downloads() + "/update"));
    EXPECT_TRUE(QFileInfo::exists(archive()));
}

TEST_F(ZipTest, ANameWithQuotesBlanksAndDollarsIsHandedOverAsItIsAndRunsNothing) {
    const QString name = downloads() + "/it's a \"$(touch pwned)\" `touch pwned2` \\ $HOME;touch pwned3.deb";
    QFile package(name);
    ASSERT_TRUE(package.open(QIODevice::WriteOnly));
    package.close();
    std::optional<QString> error;
    EXPECT_TRUE(SLPackageLauncher::launchThePKGAtPath(name, &error)) << error.value_or("").toStdString();
    EXPECT_EQ(xdgOpen.waitForOpened(1), QStringList{name});
    EXPECT_EQ(everything().filter("pwned"), QStringList{"download/" + QFileInfo(name).fileName()});
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/pwned"));
}

TEST_F(ZipTest, OnlyPackagesAndArchivesAreHandedOver) {
    for (const char* file : {"notes.txt", "p.deb"}) {
        QFile f(downloads() + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        std::optional<QString> error;
        EXPECT_EQ(SLPackageLauncher::handOver(f.fileName(), &error), QByteArray(file) == "p.deb") << file;
    }
    EXPECT_EQ(xdgOpen.waitForOpened(1), QStringList{downloads() + "/p.deb"});
}

// An archive whose packages never reach the installer is a failure with its reason, not a success.
TEST_F(ZipTest, AnArchiveThatCannotBeUnpackedOrHoldsNoPackageFailsWithItsReason) {
    const struct {
        const char* what;
        std::vector<ZipTestEntry> entries;
        const char* reason;
    } cases[] = {
        {"climbing out", {{"ok.deb", "fine"}, {"../evil.deb", "E"}}, "cannot be unpacked"},
        {"no package", {{"pkg/readme.txt", "R"}}, "holds no package"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeZip(archive(), c.entries)) << c.what;
        std::optional<QString> error;
        EXPECT_FALSE(SLPackageLauncher::unzipAndThenLaunchTheZipAtPath(archive(), &error)) << c.what;
        EXPECT_TRUE(error && error->contains(c.reason)) << c.what << ": " << error.value_or("").toStdString();
        QFile::remove(archive());
        QDir(downloads() + "/update").removeRecursively();
    }
    QFile notAnArchive(archive());
    ASSERT_TRUE(notAnArchive.open(QIODevice::WriteOnly));
    notAnArchive.write("not a zip");
    notAnArchive.close();
    std::optional<QString> error;
    EXPECT_FALSE(SLPackageLauncher::handOver(archive(), &error));
    EXPECT_TRUE(error && error->contains("cannot be unpacked")) << error.value_or("").toStdString();
    EXPECT_TRUE(xdgOpen.opened().isEmpty());
}

// The installer an opener brings up may stay for minutes: the hand-over returns while it runs, and
// the opener neither shares our session and streams nor stays behind as a zombie once it ends.
TEST(PackageHandOver, AnOpenerThatStaysOpenIsLeftRunningInASessionOfItsOwn) {
    QTemporaryDir dir;
    FakeXdgOpen xdgOpen(FakeXdgOpen::Opener::StaysOpen);
    const QString package = dir.filePath("p.deb");
    QFile(package).open(QIODevice::WriteOnly);
    std::optional<QString> error;
    ASSERT_TRUE(SLPackageLauncher::launchThePKGAtPath(package, &error));
    EXPECT_FALSE(xdgOpen.ended()) << "the hand-over waited for the opener";

    const QStringList details = xdgOpen.details();
    ASSERT_EQ(details.size(), 5) << details.join(' ').toStdString();
    EXPECT_EQ(details[1], details[0]) << "it leads a session of its own";
    EXPECT_NE(details[1].toInt(), getsid(0));
    EXPECT_EQ(details.mid(2), (QStringList{"/dev/null", "/dev/null", "/dev/null"}));
    EXPECT_EQ(xdgOpen.opened(), QStringList{package});

    xdgOpen.release();
    ASSERT_TRUE(FakeXdgOpen::waitFor([&] { return xdgOpen.ended(); }));
    EXPECT_TRUE(FakeXdgOpen::waitFor([&] { return !QFileInfo::exists("/proc/" + details[0]); }))
        << "the ended opener is reaped";
}

TEST(PackageHandOver, AnOpenerThatCannotStartIsAFailureWithItsReason) {
    const struct {
        const char* what;
        bool present;
        const char* reason;
    } cases[] = {
        {"not on PATH", false, "No such file or directory"},
        {"not executable", true, "Permission denied"},
    };
    QTemporaryDir dir;
    const QString package = dir.filePath("p.deb");
    QFile(package).open(QIODevice::WriteOnly);
    const QByteArray previousPath = qgetenv("PATH");
    for (const auto& c : cases) {
        QTemporaryDir bin;
        if (c.present) {
            QFile opener(bin.filePath("xdg-open"));
            opener.open(QIODevice::WriteOnly);
            opener.write("#!/bin/sh\n");
        }
        qputenv("PATH", bin.path().toUtf8());
        std::optional<QString> error;
        EXPECT_FALSE(SLPackageLauncher::launchThePKGAtPath(package, &error)) << c.what;
        qputenv("PATH", previousPath);
        ASSERT_TRUE(error) << c.what;
        EXPECT_TRUE(error->contains("xdg-open") && error->contains(c.reason)) << error->toStdString();
    }
}
