#include "AlertTestSupport.h"
#include "FakeReachability.h"
#include "FakeXdgOpen.h"
#include "LoopbackServer.h"
#include "VirtualScheduler.h"
#include "ZipWriter.h"
#include "localization/SLLocalizedStringManager.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/settings/SLHelpViewController.h"
#include "ui/windows/SLProgressViewController.h"
#include "ui/windows/SLProgressWindow.h"
#include "ui/windows/SLProgressWindowController.h"
#include "update/SLNetworkAPI.h"
#include "update/SLVersionComparison.h"

#include <QDirIterator>
#include <QProgressBar>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

const QString kVersionPath = "/software/version/stagelm/stglmverLinux.txt";

QString text(const char* key) {
    return SLLocalizedStringManager::sharedInstance().localizedStringAtKey(key);
}

struct Shown {
    QString title, message;
    bool twoButtons = false;
};

// Answers the next dialog (Return: OK or Yes; Escape: No) and records what it said. It polls,
// since the dialog may come up later, from a network completion, in an event loop of its own.
void answerNext(Shown& shown, Qt::Key key) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &shown, key] {
        SLAlertViewController* alert = shownAlert();
        if (alert == nullptr || !alert->alertWindow()->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        shown = {alert->titleTextField()->text(), alert->textField()->text(), alert->showSecondButton()};
        QTest::keyClick(alert, key);
    });
    poll->start(20);
}

// The help page with the application shell's state kept here, a loopback update server, a
// reachability the test sets and downloads going to a temporary folder of the test's own.
class HelpUpgradeTest : public ::testing::Test {
  protected:
    HelpUpgradeTest() {
        qputenv("TMPDIR", temp.path().toUtf8());
        SLNetworkAPI::sharedInstance().setReachability(std::make_unique<FakeReachability>(reachable));
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        qputenv(SLNetworkAPI::kUpdateServerVariable, server.baseAddress().toUtf8());
        SLHelpViewController::setUpgradeStateSource([this] {
            return SLHelpViewController::UpgradeState{
                onlineVersion, SLVersionComparison::upgradeAvailable(onlineVersion, "1.2.15"), downloadPath};
        });
        SLHelpViewController::setCheckResultHandler(
            [this](std::optional<QString> v, std::optional<QString> p) {
                onlineVersion = v;
                downloadPath = p;
            });
        page.show();
    }
    ~HelpUpgradeTest() override {
        SLHelpViewController::setUpgradeStateSource(nullptr);
        SLHelpViewController::setCheckResultHandler(nullptr);
        SLNetworkAPI::sharedInstance().setReachability(nullptr);
        qunsetenv(SLNetworkAPI::kUpdateServerVariable);
        qunsetenv("TMPDIR");
    }
    QString address(const char* path) const { return server.baseAddress() + path; }
    QStringList downloadedFiles() const {
        QStringList files;
        QDirIterator walk(temp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext())
            files << QFileInfo(walk.next()).fileName();
        return files;
    }
    bool waitForProgressWindowGone() {
        return QTest::qWaitFor([&] { return page.progressWC() == nullptr; }, 10000);
    }

    QTemporaryDir temp;
    bool reachable = true;
    std::optional<QString> onlineVersion;
    std::optional<QString> downloadPath;
    LoopbackServer server;
    FakeXdgOpen xdgOpen;
    SLHelpViewController page;
};

} // namespace

TEST_F(HelpUpgradeTest, UnreachableShowsTheNoNetworkDialogOnly) {
    reachable = false;
    Shown shown;
    answerNext(shown, Qt::Key_Return);
    page.upgradeButtonAction();
    EXPECT_EQ(shown.title, text("SL022"));
    EXPECT_EQ(shown.message, text("SL047"));
    EXPECT_FALSE(shown.twoButtons);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(HelpUpgradeTest, AKnownUpdateIsOfferedWithoutACheckAndNoDownloadsNothing) {
    onlineVersion = "1.3";
    downloadPath = address("/p.deb");
    Shown shown;
    answerNext(shown, Qt::Key_Escape);
    page.upgradeButtonAction();
    EXPECT_EQ(shown.message, text("SL042"));
    EXPECT_TRUE(shown.twoButtons);
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(page.progressWC(), nullptr);
}

TEST_F(HelpUpgradeTest, ACheckThatFindsNothingNewSaysSo) {
    server.route(kVersionPath, {.body = "1.2.15;" + address("/p.deb").toUtf8()});
    Shown shown;
    answerNext(shown, Qt::Key_Return);
    page.upgradeButtonAction();
    EXPECT_FALSE(page.upgradeButton()->isEnabled());
    EXPECT_DOUBLE_EQ(page.upgradeButton()->labelAlpha(), 0.5);
    EXPECT_FALSE(page.busyIndicator()->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.message.isEmpty(); }, 5000));
    EXPECT_EQ(shown.message, text("SL040"));
    EXPECT_TRUE(page.upgradeButton()->isEnabled());
    EXPECT_DOUBLE_EQ(page.upgradeButton()->labelAlpha(), 1.0);
    EXPECT_TRUE(page.busyIndicator()->isHidden());
    EXPECT_EQ(onlineVersion, "1.2.15");
}

TEST_F(HelpUpgradeTest, AFailedCheckShowsItsReason) {
    Shown shown;
    answerNext(shown, Qt::Key_Return);
    page.upgradeButtonAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.message.isEmpty(); }, 5000));
    EXPECT_EQ(shown.title, text("SL022"));
    EXPECT_TRUE(shown.message.contains("404")) << shown.message.toStdString();
    EXPECT_EQ(onlineVersion, std::nullopt);
}

TEST_F(HelpUpgradeTest, ACheckThatFindsAnUpdateDownloadsItOnYesAndHandsThePackageOver) {
    server.route(kVersionPath, {.body = "1.3; \"" + address("/files/p.deb").toUtf8() + "\"}"});
    server.route("/files/p.deb", {.body = QByteArray(200'000, 'p')});
    Shown shown;
    answerNext(shown, Qt::Key_Return);
    page.upgradeButtonAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.message.isEmpty(); }, 5000));
    EXPECT_EQ(shown.message, text("SL042"));
    EXPECT_FALSE(page.upgradeAvailableTextField()->isHidden()) << "the page reloaded";
    ASSERT_TRUE(QTest::qWaitFor([&] { return xdgOpen.opened().size() == 1; }, 10000));
    EXPECT_TRUE(xdgOpen.opened()[0].endsWith("/p.deb"));
    EXPECT_TRUE(waitForProgressWindowGone());
}

TEST_F(HelpUpgradeTest, AFailedDownloadShowsTheDownloadFailedDialogAndClosesTheWindow) {
    Shown shown;
    answerNext(shown, Qt::Key_Return);
    page.tryUpgradeAtPath(address("/missing.deb"));
    ASSERT_NE(page.progressWC(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.message.isEmpty(); }, 5000));
    EXPECT_EQ(shown.title, text("SL022"));
    EXPECT_TRUE(shown.message.contains("404"));
    EXPECT_TRUE(waitForProgressWindowGone());
    EXPECT_TRUE(xdgOpen.opened().isEmpty());
    EXPECT_TRUE(QDir(temp.path()).isEmpty()) << "the download's folder went with it";
}

TEST_F(HelpUpgradeTest, AnArchiveWithoutAPackageShowsWhyAndItsFolderGoes) {
    const QString archive = temp.filePath("readme.zip");
    ASSERT_TRUE(writeZip(archive, {{"readme.txt", "R"}}));
    QFile zip(archive);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    server.route("/files/u.zip", {.body = zip.readAll()});
    zip.close();
    QFile::remove(archive);
    Shown shown;
    answerNext(shown, Qt::Key_Return);
    page.tryUpgradeAtPath(address("/files/u.zip"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.message.isEmpty(); }, 10000));
    EXPECT_EQ(shown.title, text("SL022"));
    EXPECT_TRUE(shown.message.contains("holds no package")) << shown.message.toStdString();
    EXPECT_TRUE(xdgOpen.opened().isEmpty());
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

TEST_F(HelpUpgradeTest, AStalledServerEndsInTheDownloadFailedDialog) {
    server.route("/slow.deb", {.body = QByteArray(10'000, 's'), .stallAfter = 10});
    SLNetworkAPI::sharedInstance().manager().setTransferTimeout(1s);
    Shown shown;
    answerNext(shown, Qt::Key_Return);
    page.tryUpgradeAtPath(address("/slow.deb"));
    const bool failed = QTest::qWaitFor([&] { return !shown.message.isEmpty(); }, 10000);
    SLNetworkAPI::sharedInstance().manager().setTransferTimeout(20s);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

TEST_F(HelpUpgradeTest, ProgressShowsThePercentageAndCancelClosesWithoutADialogAndLeavesNoFile) {
    server.route("/big.deb", {.body = QByteArray(100'000, 'b'), .stallAfter = 37'400});
    page.tryUpgradeAtPath(address("/big.deb"));
    SLProgressWindowController* window = page.progressWC();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->progress() >= 0.374; }, 10000));
    EXPECT_EQ(window->contentViewController()->percentageLabel()->text(), "37%");
    int dialogs = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { dialogs += shownAlert() != nullptr; });
    watch.start(20);
    QTest::mouseClick(window->contentViewController()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(waitForProgressWindowGone());
    QTest::qWait(300);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

TEST_F(HelpUpgradeTest, AnUnknownTotalShowsNoPercentage) {
    server.route("/nolength.deb", {.body = QByteArray(20'000, 'n'), .sendLength = false, .stallAfter = 5000});
    page.tryUpgradeAtPath(address("/nolength.deb"));
    SLProgressWindowController* window = page.progressWC();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->progress() < 0; }, 10000));
    EXPECT_EQ(window->contentViewController()->percentageLabel()->text(), "");
    QTest::mouseClick(window->contentViewController()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(waitForProgressWindowGone());
}

// A second upgrade dropped the first's window without cancelling it, the first then closed the
// second's, and both packages were handed over. One at a time: the running one comes forward.
TEST_F(HelpUpgradeTest, ASecondUpgradeWhileOneDownloadsBringsTheRunningOneForward) {
    server.route("/big.deb", {.body = QByteArray(100'000, 'b'), .stallAfter = 1000});
    server.route("/other.deb", {.body = "o"});
    page.tryUpgradeAtPath(address("/big.deb"));
    SLProgressWindowController* running = page.progressWC();
    ASSERT_NE(running, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->progress() > 0; }, 10000));
    running->window()->showMinimized(); // behind other windows
    page.tryUpgradeAtPath(address("/other.deb"));
    EXPECT_EQ(page.progressWC(), running);
    EXPECT_FALSE(running->window()->isMinimized());
    page.upgradeButtonAction();
    EXPECT_EQ(page.progressWC(), running);
    QTest::mouseClick(running->contentViewController()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(waitForProgressWindowGone());
    EXPECT_FALSE(server.requests().contains("/other.deb"));
    EXPECT_TRUE(xdgOpen.opened().isEmpty());
}

// The installer reads the package when the user says so, maybe long after it started, and again
// to install: the handed-over download's folder stays an hour, then goes.
TEST_F(HelpUpgradeTest, AHandedOverPackagesFolderGoesAnHourLater) {
    VirtualScheduler clock;
    SLScopedMainScheduler useClock{clock};
    server.route("/files/p.deb", {.body = QByteArray(1000, 'p')});
    page.tryUpgradeAtPath(address("/files/p.deb"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return xdgOpen.opened().size() == 1; }, 10000));
    EXPECT_TRUE(waitForProgressWindowGone());
    const std::chrono::seconds hour(SLNetworkAPI::kDownloadFolderKeptSeconds);
    clock.advance(hour - 1s);
    EXPECT_EQ(downloadedFiles(), QStringList{"p.deb"});
    clock.advance(1s);
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

// What earlier runs downloaded: only our own download folders go, each once its hour is over.
TEST_F(HelpUpgradeTest, EarlierDownloadFoldersGoOnceTheirHourIsUp) {
    VirtualScheduler clock;
    SLScopedMainScheduler useClock{clock};
    const struct {
        const char* name;
        int minutesOld;
        bool folder;
        std::optional<int> goesAfterMinutes; // nothing: stays
    } cases[] = {
        {"stagelume-update-aB3xYz", 61, true, 0},
        {"stagelume-update-cD4wVu", 50, true, 10},
        {"stagelume-update-eF5", 120, true, std::nullopt},     // not a name we make
        {"other-update-gH6tSr", 120, true, std::nullopt},      // not ours
        {"stagelume-update-iJ7qPo", 120, false, std::nullopt}, // a file, not a folder
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& c : cases) {
        const QString path = temp.filePath(c.name);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(path + "/inside"));
            QFile(path + "/inside/p.deb").open(QIODevice::WriteOnly);
        } else {
            QFile(path).open(QIODevice::WriteOnly);
        }
        const timespec old{now.addSecs(-60 * c.minutesOld).toSecsSinceEpoch(), 0};
        const timespec times[] = {old, old};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
    const auto present = [&](const char* name) { return QFileInfo::exists(temp.filePath(name)); };
    SLNetworkAPI::sharedInstance().removeEarlierDownloadFolders();
    for (const auto& c : cases)
        EXPECT_EQ(present(c.name), c.goesAfterMinutes != 0) << c.name << " at once";
    clock.advance(10min - 1s);
    EXPECT_TRUE(present("stagelume-update-cD4wVu"));
    SLNetworkAPI::sharedInstance().removeEarlierDownloadFolders(); // asked again: still one removal due
    EXPECT_EQ(clock.pendingCount(), 1u);
    clock.advance(1s);
    for (const auto& c : cases)
        EXPECT_EQ(present(c.name), !c.goesAfterMinutes.has_value()) << c.name << " after 10 minutes";
}

// The opener that cannot start is said in the failure dialog, not taken for a hand-over.
TEST_F(HelpUpgradeTest, AnOpenerThatCannotStartShowsWhyInTheFailureDialog) {
    server.route("/files/p.deb", {.body = "p"});
    const QByteArray previousPath = qgetenv("PATH");
    qputenv("PATH", temp.path().toUtf8() + "/no-programs-here");
    Shown shown;
    answerNext(shown, Qt::Key_Return);
    page.tryUpgradeAtPath(address("/files/p.deb"));
    const bool said = QTest::qWaitFor([&] { return !shown.message.isEmpty(); }, 10000);
    qputenv("PATH", previousPath);
    ASSERT_TRUE(said);
    EXPECT_EQ(shown.title, text("SL022"));
    EXPECT_TRUE(shown.message.contains("xdg-open")) << shown.message.toStdString();
    EXPECT_TRUE(xdgOpen.opened().isEmpty());
}
