#include "ui/SLCommandLine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SLCommandLine, ParsesTheKnownOptions) {
    struct Case {
        QStringList arguments;
        SLCommandLine::Action action;
        bool trace;
    };
    const Case cases[] = {
        {{"stagelume"}, SLCommandLine::Action::Run, false},
        {{"stagelume", "--trace-events"}, SLCommandLine::Action::Run, true},
        {{"stagelume", "--version"}, SLCommandLine::Action::PrintVersion, false},
        {{"stagelume", "--help"}, SLCommandLine::Action::PrintHelp, false},
        {{"stagelume", "--frobnicate"}, SLCommandLine::Action::Refuse, false},
        {{"stagelume", "--run-script", "-"}, SLCommandLine::Action::RunScript, false},
        {{"stagelume", "--run-script"}, SLCommandLine::Action::Refuse, false},
        {{"stagelume", "--print-udev-rule"}, SLCommandLine::Action::PrintUdevRule, false},
        {{"stagelume", "--virtual-receivers", "--trace-events"}, SLCommandLine::Action::Run, true},
    };
    for (const Case& c : cases) {
        const SLCommandLine line = SLCommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.traceEvents, c.trace);
        EXPECT_EQ(line.virtualReceivers, c.arguments.contains("--virtual-receivers"));
    }
}

// A remote whose receiver shows other USB ids: the user names them in the documents folder and
// installs the rule the app prints for them.
TEST(StagelumeBinary, PrintsTheUdevRuleForTheConfiguredReceivers) {
    struct Case {
        const char* name;
        QByteArray file; // empty: none
        QStringList inRule;
        bool refused;
    };
    const Case cases[] = {
        {"built in", {}, {"ATTRS{idVendor}==\"1209\", ATTRS{idProduct}==\"5a5d\""}, false},
        {"configured",
         "046d:c53f\n2a5d:0001\n",
         {"ATTRS{idVendor}==\"046d\", ATTRS{idProduct}==\"c53f\"",
          "ATTRS{idVendor}==\"2a5d\", ATTRS{idProduct}==\"0001\""},
         false},
        {"malformed", "046d-c53f\n", {"ATTRS{idVendor}==\"1209\", ATTRS{idProduct}==\"5a5d\""}, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir data;
        QDir(data.path()).mkpath("Stagelume for Varia Zodivozuz");
        if (!c.file.isEmpty()) {
            QFile file(data.path() + "/Stagelume for Varia Zodivozuz/ReceiverIDs.txt");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", data.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(STAGELUME_BINARY), {"--print-udev-rule"});
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 0) << c.name;
        const QString rule = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString& wanted : c.inRule)
            EXPECT_TRUE(rule.contains(wanted + ", TAG+=\"uaccess\"")) << c.name << "\n" << rule.toStdString();
        EXPECT_EQ(rule.count("TAG+="), c.inRule.size()) << c.name;
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(errors.contains("046d-c53f"), c.refused) << c.name << ": " << errors.toStdString();
    }
}

TEST(StagelumeBinary, AnswersVersionAndHelpAndRefusesUnknownOptions) {
    struct Case {
        QString argument;
        int exitCode;
        QString expected;
    };
    const Case cases[] = {
        {"--version", 0, QStringLiteral("stagelume " STAGELUME_TEST_VERSION "\n")},
        {"--help", 0, QStringLiteral("Usage: stagelume")},
        {"--bogus", 2, QString()},
    };
    for (const Case& c : cases) {
        QProcess process;
        process.start(QStringLiteral(STAGELUME_BINARY), {c.argument});
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), c.exitCode) << c.argument.toStdString();
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_TRUE(out.startsWith(c.expected)) << out.toStdString();
        if (c.exitCode != 0) {
            EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains("--bogus"));
        }
    }
}
