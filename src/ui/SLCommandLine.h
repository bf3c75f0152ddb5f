#pragma once

#include <QStringList>

#include <string>

// What the user asked for on the command line. Main thread, before the application starts.
struct SLCommandLine {
    enum class Action { Run, PrintVersion, PrintHelp, Refuse, RunScript, PrintUdevRule };

    Action action = Action::Run;
    bool traceEvents = false;
    bool virtualReceivers = false; // watch the virtual receivers' folder (the demo, tests)
    std::string message;           // what to print for PrintVersion, PrintHelp and Refuse
    std::string scriptPath;        // RunScript: the script file, "-" for standard input

    static SLCommandLine parse(const QStringList& arguments);
};
