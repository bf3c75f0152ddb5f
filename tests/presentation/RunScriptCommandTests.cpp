#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

// The real binary, with applications folders of the test's own.
Outcome runScript(const QStringList& arguments, const QByteArray& input, const QString& dataDirs) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_DIRS", dataDirs);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(STAGELUME_BINARY), QStringList{"--run-script"} + arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(20000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(RunScriptCommand, PrintsTheResultOrTheErrorWithTheExitStatus) {
    QTemporaryDir folder;
    QFile file(folder.filePath("script.applescript"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("set greeting to \"hello\"\nreturn greeting & \" world\"\n");
    file.close();
    struct Case {
        QStringList arguments;
        QByteArray input;
        int exitCode;
        QString out;
        QString errPart;
    };
    const Case cases[] = {
        {{file.fileName()}, "", 0, "hello world\n", ""},
        {{"-"}, "return 1 is 1", 0, "true\n", ""},
        {{"-"}, "delay 0", 0, "", ""},
        {{"-"}, "tell application \"Finder\"\n", 1, "", "expected \"end\""},
        {{"-"}, "error \"stopped here\"", 1, "", "stopped here"},
        {{folder.filePath("missing")}, "", 1, "", "cannot read the script"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = runScript(c.arguments, c.input, folder.path());
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.input.toStdString();
        EXPECT_EQ(outcome.out, c.out) << c.input.toStdString();
        EXPECT_TRUE(outcome.err.contains(c.errPart)) << outcome.err.toStdString();
    }
}

TEST(RunScriptCommand, AnswersThePowerPointInstallationTextFromDesktopEntries) {
    QTemporaryDir folder;
    const QByteArray text = "set appID to \"com.microsoft.Powerpoint\"\n"
                            "set doesExist to false\n"
                            "try\n"
                            "    tell application \"Finder\" to get application file id appID\n"
                            "    set doesExist to true\n"
                            "end try\n"
                            "return doesExist";
    EXPECT_EQ(runScript({"-"}, text, folder.path()).out, "false\n");
    QDir(folder.path()).mkpath("applications");
    QFile entry(folder.filePath("applications/libreoffice-impress.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\n");
    entry.close();
    EXPECT_EQ(runScript({"-"}, text, folder.path()).out, "true\n");
}
