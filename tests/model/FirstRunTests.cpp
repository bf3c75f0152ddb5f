// Starts the real application with a fresh $XDG_DATA_HOME, as a first-time user would.
#include "model/SLPropertyList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()>& condition, int milliseconds = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariantMap generalRecord(const QString& path) {
    const QVariantMap root = SLPropertyList::fromData(contents(path)).value_or(QVariant()).toMap();
    for (const QVariant& record : root.value("Device_Status").toList()) {
        if (record.toMap().value("serial_id") == "General")
            return record.toMap();
    }
    return {};
}

// Runs the app until `ready` holds, then ends it.
void runApp(const QString& dataHome, const std::function<bool()>& ready) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Its own runtime folder: apps of other tests are not "the running instance".
    QTemporaryDir runtime;
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    app.setProcessEnvironment(env);
    app.start(STAGELUME_BINARY, {});
    ASSERT_TRUE(app.waitForStarted());
    EXPECT_TRUE(waitFor(ready));
    EXPECT_EQ(app.state(), QProcess::Running) << app.readAllStandardOutput().toStdString();
    // Killed, so what is checked is what start-up wrote: an orderly end may close the settings
    // window (shown here, with no tray), and closing it stores the device as the user left it.
    app.kill();
    app.waitForFinished();
}

} // namespace

TEST(StagelumeFirstRun, LeavesTheSettingsFileWithGeneralRecordAndASecondRunKeepsItByteForByte) {
    QTemporaryDir dataHome;
    const QString documents = dataHome.filePath("Stagelume for Varia Zodivozuz");
    const QString settings = documents + "/DeviceSetting.plist";
    const QVariantMap expected{{"_id", 1ULL},          {"serial_id", "General"},   {"button_setting", 0ULL},
                               {"pointer_size", 1ULL}, {"pointer_style_id", 1ULL}, {"present_desktop", 2ULL},
                               {"pointer_speed", 2ULL}};

    runApp(dataHome.path(), [&] { return !generalRecord(settings).isEmpty(); });
    EXPECT_EQ(generalRecord(settings), expected);
    EXPECT_TRUE(QFileInfo(documents + "/dcd").isDir());
    const QByteArray firstRun = contents(settings);

    // The motion folder is made just before the model opens the file: once it is back, the second
    // start has reached the settings.
    QDir(documents + "/dcd").removeRecursively();
    runApp(dataHome.path(), [&] { return QFileInfo(documents + "/dcd").isDir(); });
    QThread::msleep(500);
    EXPECT_EQ(contents(settings), firstRun);
    EXPECT_EQ(QDir(documents).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"DeviceSetting.plist", "dcd"}));
}
