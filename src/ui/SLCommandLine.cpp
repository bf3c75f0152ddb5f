#include "ui/SLCommandLine.h"

#include "SLVersion.h"

#include <algorithm>

namespace {

// The options as --help lists them; the manual page's OPTIONS list the same (a test compares
// them). A help text's further lines start with "\n".
struct OptionHelp {
    const char* names;
    const char* help;
};
constexpr OptionHelp kOptions[] = {
    {"--trace-events", "also print every presenter event the remote sends, one line each"},
    {"--virtual-receivers", "take virtual receivers (the virtual presenter) as well as real ones"},
    {"--run-script FILE", "run a presentation script (FILE, or - for standard input) as the hot\n"
                          "button would, print its result and exit"},
    {"--print-udev-rule", "print a udev rule for receivers with other USB ids (named in\n"
                          "ReceiverIDs.txt), and exit"},
    {"-v, --version", "print the version and exit"},
    {"-h, --help", "print this help and exit"},
};

std::string usage() {
    size_t column = 0;
    for (const OptionHelp& option : kOptions)
        column = std::max(column, std::char_traits<char>::length(option.names));
    const std::string indent(2 + column + 2, ' ');
    std::string text = "Usage: stagelume [--trace-events] [--virtual-receivers]\n"
                       "       stagelume --run-script FILE | --print-udev-rule | --version | --help\n"
                       "Companion for the Varia Zodivozuz presentation remote; lives in the system tray.\n"
                       "\n"
                       "Options:\n";
    for (const OptionHelp& option : kOptions) {
        std::string names = option.names;
        text += "  " + names + std::string(column - names.size() + 2, ' ');
        for (const char* c = option.help; *c != 0; ++c)
            text += *c == '\n' ? "\n" + indent : std::string(1, *c);
        text += "\n";
    }
    text += "\nFiles, environment and exit status: see stagelume(1).\n";
    return text;
}

} // namespace
SLCommandLine SLCommandLine::parse(const QStringList& arguments) {
    SLCommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            line.action = Action::PrintVersion;
            line.message = std::string("stagelume ") + STAGELUME_VERSION + "\n";
            return line;
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.action = Action::PrintHelp;
            line.message = usage();
            return line;
        }
        if (argument == QLatin1String("--print-udev-rule")) {
            line.action = Action::PrintUdevRule;
            return line;
        }
        if (argument == QLatin1String("--run-script")) {
            if (i + 1 == arguments.size()) {
                line.action = Action::Refuse;
                line.message = "stagelume: --run-script needs a script file ('-' for standard input)\n";
                return line;
            }
            line.action = Action::RunScript;
            line.scriptPath = arguments.at(i + 1).toStdString();
            return line;
        }
        if (argument == QLatin1String("--trace-events")) {
            line.traceEvents = true;
            continue;
        }
        if (argument == QLatin1String("--virtual-receivers")) {
            line.virtualReceivers = true;
            continue;
        }
        line.action = Action::Refuse;
        line.message = "stagelume: unknown option '" + argument.toStdString() + "'\n" + usage();
        return line;
    }
    return line;
}
