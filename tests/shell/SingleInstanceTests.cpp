#include "ui/SLSingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a claim decides, with the event loop running until it does.
SLSingleInstance::Claim claimed(SLSingleInstance& instance, int timeoutMs) {
    std::optional<SLSingleInstance::Claim> decided;
    instance.claim(timeoutMs, [&](SLSingleInstance::Claim claim) { decided = claim; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return decided.has_value(); }, timeoutMs + 2000)) << "never decided";
    return decided.value_or(SLSingleInstance::Claim::First);
}

} // namespace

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

// Without a folder for the socket there is no guard, and no lock file lands in the folder the
// program was started from.
TEST(SLSingleInstance, WithoutASocketPathNoLockFileIsMadeWhereTheProgramStarted) {
    QTemporaryDir started;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    SLSingleInstance instance{QString()};
    EXPECT_EQ(claimed(instance, 100), SLSingleInstance::Claim::First);
    EXPECT_TRUE(
        QDir(started.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QDir::setCurrent(previous);
}

// The lock, not the socket, says who is first: a second claim while the first holds it, with
// nobody answering on the socket, is told so and does not take over.
TEST(SLSingleInstance, ASecondClaimWhileTheFirstHoldsTheLockDoesNotTakeOver) {
    QTemporaryDir runtime;
    const QString path = runtime.filePath("stagelume-instance-test");
    SLSingleInstance first(path);
    ASSERT_EQ(claimed(first, 100), SLSingleInstance::Claim::First);
    SLSingleInstance second(path);
    EXPECT_EQ(claimed(second, 300), SLSingleInstance::Claim::NotAnswering);
}

// A second claim waits on nothing: the first instance, listening on the same thread, starts to
// listen only after the claim was made and still answers it, and its window is asked to re-open.
TEST(SLSingleInstance, ASecondClaimWaitsOnNothingAndIsAnsweredByAFirstThatListensLater) {
    QTemporaryDir runtime;
    const QString path = runtime.filePath("stagelume-instance-test");
    SLSingleInstance first(path);
    ASSERT_EQ(claimed(first, 100), SLSingleInstance::Claim::First);
    SLSingleInstance second(path);
    std::optional<SLSingleInstance::Claim> decided;
    second.claim(5000, [&](SLSingleInstance::Claim claim) { decided = claim; });
    EXPECT_FALSE(decided) << "nobody answered yet, and the claim did not wait for anybody";
    QTest::qWait(250); // asked and refused, more than once
    int reopened = 0;
    ASSERT_TRUE(first.listen([&] { ++reopened; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return decided.has_value(); }, 3000));
    EXPECT_EQ(decided, SLSingleInstance::Claim::Reopened);
    EXPECT_EQ(reopened, 1);
}
