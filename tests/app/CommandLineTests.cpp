#include "ui/SLCommandLine.h"

#include <QProcess>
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
    };
    for (const Case& c : cases) {
        const SLCommandLine line = SLCommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.traceEvents, c.trace);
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
