#include "ui/SLCommandLine.h"

#include "SLVersion.h"

namespace {

std::string usage() {
    return "Usage: stagelume [option]\n"
           "Companion for the Varia Zodivozuz presentation remote; lives in the system tray.\n"
           "\n"
           "Options:\n"
           "  --trace-events  print every presenter event as it arrives, one line each\n"
           "  --virtual-receivers  take virtual receivers (the virtual presenter) as well as real ones\n"
           "  --run-script FILE  run a presentation script (FILE, or - for standard input) as the hot\n"
           "                  button would, print its result and exit\n"
           "  --print-udev-rule  print the udev rule that lets the user at the desktop open the\n"
           "                  configured receivers, and exit\n"
           "  --version       print the version and exit\n"
           "  --help          print this help and exit\n";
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
