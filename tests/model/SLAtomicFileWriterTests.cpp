#include "model/SLAtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs a write in a child process that dies without any clean-up at the given step, as a crash
// or a power cut would end it.
void writeAndDieAt(const QString& path, const QByteArray& data, SLAtomicFileWriter::Step deathStep) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SLAtomicFileWriter writer([deathStep](SLAtomicFileWriter::Step step) {
            if (step == deathStep)
                ::_exit(0);
        });
        writer.write(path, data);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace

TEST(SLAtomicFileWriter, ReplacesTheFileAndKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("DeviceSetting.plist");
    ASSERT_TRUE(SLAtomicFileWriter().write(path, "old"));
    ::chmod(QFile::encodeName(path).constData(), 0640);
    QString error;
    ASSERT_TRUE(SLAtomicFileWriter().write(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(contents(path), "new");
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"DeviceSetting.plist"});
}

TEST(SLAtomicFileWriter, CrashAtAnyStepLeavesTheOldOrTheNewWholeFile) {
    using Step = SLAtomicFileWriter::Step;
    const QByteArray oldData(100000, 'o');
    const QByteArray newData(150000, 'n');
    const struct {
        Step step;
        bool newInPlace;
    } cases[] = {{Step::TemporaryCreated, false},
                 {Step::DataWritten, false},
                 {Step::DataSynced, false},
                 {Step::Renamed, true}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("DeviceSetting.plist");
        ASSERT_TRUE(SLAtomicFileWriter().write(path, oldData));
        writeAndDieAt(path, newData, c.step);
        EXPECT_EQ(contents(path), c.newInPlace ? newData : oldData) << static_cast<int>(c.step);
        // A leftover is hidden and keeps the extension, so it is never taken for a picture.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            if (name != "DeviceSetting.plist") {
                EXPECT_TRUE(name.startsWith(".DeviceSetting.") && name.endsWith(".plist"))
                    << name.toStdString();
            }
        }
    }
}

TEST(SLAtomicFileWriter, FailureLeavesTheTargetAloneAndSaysWhy) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(SLAtomicFileWriter().write(dir.filePath("missing/DeviceSetting.plist"), "data", &error));
    EXPECT_TRUE(error.contains("missing")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

// A settings file kept elsewhere (a dotfiles repository) and linked into the folder stays linked:
// the file behind the links is replaced, atomically, beside itself.
TEST(SLAtomicFileWriter, ALinkedTargetStaysALinkAndItsFileIsReplaced) {
    const struct {
        const char* name;
        QStringList links; // each link leads to the next path, the last to the file
        bool fileExists;
    } cases[] = {
        {"relative link", {"docs/DeviceSetting.plist", "../dotfiles/DeviceSetting.plist"}, true},
        {"two links",
         {"docs/DeviceSetting.plist", "docs/middle.plist", "../dotfiles/DeviceSetting.plist"},
         true},
        {"link to a missing file", {"docs/DeviceSetting.plist", "../dotfiles/DeviceSetting.plist"}, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("docs");
        QDir(dir.path()).mkpath("dotfiles");
        const QString file = dir.filePath("dotfiles/DeviceSetting.plist");
        if (c.fileExists) {
            ASSERT_TRUE(SLAtomicFileWriter().write(file, "old"));
        }
        for (qsizetype i = 0; i + 1 < c.links.size(); ++i) {
            const QString target =
                i + 2 < c.links.size() ? QFileInfo(c.links[i + 1]).fileName() : c.links[i + 1];
            ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                                QFile::encodeName(dir.filePath(c.links[i])).constData()),
                      0)
                << c.name;
        }
        QString error;
        ASSERT_TRUE(SLAtomicFileWriter().write(dir.filePath(c.links.first()), "new", &error))
            << c.name << error.toStdString();
        EXPECT_TRUE(QFileInfo(dir.filePath(c.links.first())).isSymLink()) << c.name;
        EXPECT_EQ(contents(file), "new") << c.name;
        EXPECT_EQ(QDir(dir.filePath("dotfiles")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"DeviceSetting.plist"})
            << c.name << ": no temporary file left";
    }
    QTemporaryDir loop;
    ASSERT_EQ(::symlink("b.plist", QFile::encodeName(loop.filePath("a.plist")).constData()), 0);
    ASSERT_EQ(::symlink("a.plist", QFile::encodeName(loop.filePath("b.plist")).constData()), 0);
    QString error;
    EXPECT_FALSE(SLAtomicFileWriter().write(loop.filePath("a.plist"), "data", &error));
    EXPECT_TRUE(error.contains("a.plist")) << error.toStdString();
    EXPECT_TRUE(QFileInfo(loop.filePath("a.plist")).isSymLink());
}
