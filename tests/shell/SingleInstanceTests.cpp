#include "ui/SLSingleInstance.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

// Without a runtime folder the running instance's socket lives under /tmp, in a folder that must
// be this user's alone: one others may enter could let them stand in for the running instance.
TEST(SLSingleInstance, TheTmpFolderIsUsedOnlyWhenItIsTheUsersAlone) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    ::unsetenv("XDG_RUNTIME_DIR");
    const QString shared = QStringLiteral("/tmp/stagelume-%1").arg(::getuid());

    const QString own = SLSingleInstance::defaultSocketPath();
    EXPECT_EQ(QFileInfo(own).path(), shared);

    // The folder opened to everybody, as another user's would be.
    ASSERT_EQ(::chmod(shared.toLocal8Bit().constData(), 0777), 0);
    const QString elsewhere = SLSingleInstance::defaultSocketPath();
    ::chmod(shared.toLocal8Bit().constData(), 0700);
    EXPECT_NE(QFileInfo(elsewhere).path(), shared);
    EXPECT_TRUE(QFileInfo(elsewhere).path().startsWith(shared + "-")) << elsewhere.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFileInfo(elsewhere).path().toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "a folder of this run's own";
    QDir(QFileInfo(elsewhere).path()).removeRecursively();

    if (!runtime.isEmpty())
        ::setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
}
