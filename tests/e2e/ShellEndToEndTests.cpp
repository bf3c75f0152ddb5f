#include "X11TestSupport.h"
#include "model/SLPropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace {

// Runs a command to its end; its standard output.
QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The app's visible windows (xdotool), with their geometry.
std::vector<QRect> visibleWindowsOfTheApp() {
    std::vector<QRect> windows;
    for (const QString& id :
         output("xdotool", {"search", "--onlyvisible", "--class", "stagelume"}).split('\n')) {
        if (id.trimmed().isEmpty())
            continue;
        const QString geometry = output("xdotool", {"getwindowgeometry", "--shell", id.trimmed()});
        QMap<QString, int> values;
        for (const QString& line : geometry.split('\n')) {
            const QStringList pair = line.split('=');
            if (pair.size() == 2)
                values[pair[0]] = pair[1].toInt();
        }
        windows.emplace_back(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
    }
    return windows;
}

// The real app on the X server beside a real tray (trayer: a panel of 100 x 30 at the top right of
// the first screen, which takes icons the XEmbed way), in private data and runtime folders.
class ShellOnDesktop : public ::testing::Test {
  protected:
    ShellOnDesktop() {
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("XDG_DATA_HOME", data_.path());
        environment_.insert("XDG_RUNTIME_DIR", runtime_.path());
        environment_.insert("STAGELUME_RECEIVER_DIR", receivers_.path());
        environment_.remove("QT_QPA_PLATFORM");
        tray_.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "100",
                               "--heighttype", "pixel", "--height", "30", "--monitor", "0"});
        settle(800);
    }
    ~ShellOnDesktop() override {
        for (QProcess* process : {&second_, &app_, &tray_}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
    void startApp() {
        app_.setProcessEnvironment(environment_);
        app_.setProcessChannelMode(QProcess::MergedChannels);
        app_.start(STAGELUME_BINARY, {});
        ASSERT_TRUE(app_.waitForStarted(10000));
    }
    // The icon: a window of the app inside the tray's panel.
    std::optional<QRect> trayIcon() {
        for (const QRect& window : visibleWindowsOfTheApp()) {
            if (QRect(1340, 0, 100, 30).contains(window.center()))
                return window;
        }
        return std::nullopt;
    }
    QString settingsFile() const {
        return data_.path() + "/Stagelume for Varia Zodivozuz/DeviceSetting.plist";
    }
    // The running instance's socket (and anything else the app left in its runtime folder).
    // The instance's socket in the runtime folder (its lock file beside it stays, as lock files do).
    bool instanceSocket() const {
        for (const QFileInfo& entry :
             QDir(runtime_.path()).entryInfoList(QDir::System | QDir::NoDotAndDotDot))
            if (entry.fileName().startsWith("stagelume-instance") && !entry.fileName().endsWith(".lock"))
                return true;
        return false;
    }

    QTemporaryDir data_, runtime_, receivers_;
    QProcessEnvironment environment_;
    QProcess tray_, app_, second_;
};

} // namespace

TEST_F(ShellOnDesktop, TheIconSitsInTheTrayItsMenuQuitsAfterYesAndASecondStartHandsOver) {
    startApp();
    std::optional<QRect> icon;
    ASSERT_TRUE(settleUntil([&] { return (icon = trayIcon()).has_value(); }, 10000))
        << app_.readAll().toStdString();
    ASSERT_TRUE(settleUntil([&] { return QFile::exists(settingsFile()); }));
    settle(300);
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray settingsBefore = file.readAll();
    file.close();

    // A second start asks the running one to re-open and ends at once with status 0.
    second_.setProcessEnvironment(environment_);
    second_.start(STAGELUME_BINARY, {});
    ASSERT_TRUE(second_.waitForFinished(10000));
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_EQ(app_.state(), QProcess::Running);

    // A click on the icon opens the menu: a new window of the app next to the tray.
    const size_t before = visibleWindowsOfTheApp().size();
    const QPoint click = icon->center();
    output("xdotool", {"mousemove", QString::number(click.x()), QString::number(click.y()), "click", "1"});
    ASSERT_TRUE(settleUntil([&] { return visibleWindowsOfTheApp().size() > before; }, 5000));

    // The last entry is quit; Return in the question means Yes.
    output("xdotool", {"key", "Up", "Return"});
    settle(800);
    output("xdotool", {"key", "Return"});
    ASSERT_TRUE(app_.waitForFinished(10000)) << "the app ends after Yes";
    EXPECT_EQ(app_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app_.exitCode(), 0);
    EXPECT_TRUE(visibleWindowsOfTheApp().empty()) << "no window or overlay left";
    EXPECT_FALSE(instanceSocket()) << "no instance socket left";
    // Closing the settings window (opened by the second start) stores the device as it stands; the
    // settings themselves are as they were.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto settings = [](const QByteArray& bytes) {
        QVariantMap general;
        const QVariantMap root = SLPropertyList::fromData(bytes).value_or(QVariant()).toMap();
        for (const QVariant& record : root.value("Device_Status").toList())
            if (record.toMap().value("serial_id") == "General")
                general = record.toMap();
        general.remove("battery");
        general.remove("firmware_version");
        return general;
    };
    const QVariantMap after = settings(file.readAll());
    EXPECT_FALSE(after.isEmpty()) << "the settings file is intact";
    EXPECT_EQ(after, settings(settingsBefore));
}

TEST_F(ShellOnDesktop, TerminationEndsInOrderWithStatusZero) {
    startApp();
    ASSERT_TRUE(settleUntil([&] { return trayIcon().has_value(); }, 10000));
    EXPECT_TRUE(instanceSocket()) << "the instance listens";
    app_.terminate(); // SIGTERM, as a logout sends
    ASSERT_TRUE(app_.waitForFinished(10000));
    EXPECT_EQ(app_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app_.exitCode(), 0);
    EXPECT_FALSE(instanceSocket()) << "the socket goes with it";
}

// A first instance that is alive but not answering (stopped, as a busy one would be) is never
// replaced: a second start says so and ends with an error; resumed, the first still owns its
// socket, and a third start hands over to it.
TEST_F(ShellOnDesktop, AStoppedFirstInstanceIsNotReplacedAndAnswersOnceResumed) {
    startApp();
    ASSERT_TRUE(settleUntil([&] { return trayIcon().has_value(); }, 10000));
    settle(500);
    ::kill(static_cast<pid_t>(app_.processId()), SIGSTOP);
    second_.setProcessEnvironment(environment_);
    second_.setProcessChannelMode(QProcess::MergedChannels);
    second_.start(STAGELUME_BINARY, {});
    const bool ended = second_.waitForFinished(15000);
    ::kill(static_cast<pid_t>(app_.processId()), SIGCONT);
    ASSERT_TRUE(ended) << "the second start does not wait for ever";
    EXPECT_EQ(second_.exitCode(), 3);
    EXPECT_TRUE(second_.readAll().contains("running but not answering"));

    QProcess third;
    third.setProcessEnvironment(environment_);
    third.start(STAGELUME_BINARY, {});
    ASSERT_TRUE(third.waitForFinished(10000));
    EXPECT_EQ(third.exitCode(), 0) << "the first instance answers again";
    EXPECT_EQ(app_.state(), QProcess::Running);
}
