#include "model/SLAtomicFileWriter.h"

#include <QDir>
#include <QFile>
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
