#include "ui/SLCommandLine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The options named at the start of each of --help's option lines, and the columns their texts
// begin in, further lines included.
struct HelpOptions {
    QSet<QString> names;
    QSet<QString> takingAnArgument;
    QSet<qsizetype> textColumns;
};

HelpOptions helpOptions() {
    HelpOptions options;
    const QString help = QString::fromStdString(SLCommandLine::parse({"stagelume", "--help"}).message);
    static const QRegularExpression line(QStringLiteral("^  (-[-a-z]+(?:, --?[-a-z]+)*(?: [A-Z]+)?) +(\\S)"));
    for (const QString& text : help.split('\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        for (const QString& name : match.captured(1).split(QStringLiteral(", "))) {
            options.names.insert(name.section(' ', 0, 0));
            if (name.contains(' '))
                options.takingAnArgument.insert(name.section(' ', 0, 0));
        }
        options.textColumns.insert(match.capturedStart(2));
    }
    // A text's further lines.
    static const QRegularExpression further(QStringLiteral("^   +\\S"));
    for (const QString& text : help.section(QStringLiteral("Options:\n"), 1).split('\n')) {
        if (further.match(text).hasMatch())
            options.textColumns.insert(text.indexOf(QRegularExpression(QStringLiteral("\\S"))));
    }
    return options;
}

// The options the manual page's OPTIONS section gives a paragraph (the line after each .TP).
QSet<QString> manualOptions() {
    QFile file(QStringLiteral(STAGELUME_MANUAL));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString page =
        QString::fromUtf8(file.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const QString section =
        page.section(QStringLiteral(".SH OPTIONS\n"), 1).section(QStringLiteral("\n.SH "), 0, 0);
    const QStringList lines = section.split('\n');
    static const QRegularExpression option(QStringLiteral("(?:^|[\\s\"])(--?[a-z][-a-z]*)"));
    QSet<QString> names;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != QLatin1String(".TP"))
            continue;
        for (const QRegularExpressionMatch& match : option.globalMatch(lines[i + 1]))
            names.insert(match.captured(1));
    }
    return names;
}

} // namespace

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
// installs the rule the app prints for them. Printing it makes nothing, not even the folder.
TEST(StagelumeBinary, PrintsTheUdevRuleForTheConfiguredReceivers) {
    struct Case {
        const char* name;
        QByteArray file; // empty: none
        QStringList inRule;
        bool refused;
        bool folder = true; // false: no documents folder yet
    };
    const Case cases[] = {
        {"no documents folder", {}, {"ATTRS{idVendor}==\"1209\", ATTRS{idProduct}==\"5a5d\""}, false, false},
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
        if (c.folder)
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
        const QStringList left =
            QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(left.size(), c.folder ? 1 : 0) << c.name << ": " << left.join(' ').toStdString();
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

// One list of options for both: an option added to the program and not to the manual (or the other
// way round) fails here.
TEST(StagelumeManual, ListsExactlyTheOptionsHelpPrints) {
    const HelpOptions help = helpOptions();
    const QSet<QString> manual = manualOptions();
    EXPECT_FALSE(help.names.isEmpty());
    EXPECT_EQ(help.names, manual) << "help: " << QStringList(help.names.values()).join(' ').toStdString()
                                  << "\nmanual: " << QStringList(manual.values()).join(' ').toStdString();
    for (const QString& name : help.names) {
        QStringList arguments{"stagelume", name};
        if (help.takingAnArgument.contains(name))
            arguments << "-";
        const SLCommandLine::Action action = SLCommandLine::parse(arguments).action;
        EXPECT_NE(action, SLCommandLine::Action::Refuse) << name.toStdString() << " is listed but refused";
    }
}

TEST(StagelumeManual, HelpTextsStartInOneColumn) {
    EXPECT_EQ(helpOptions().textColumns.size(), 1);
}
