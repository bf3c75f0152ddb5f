#include "app/SLApplication.h"
#include "input/SLReceiverIds.h"
#include "platform/core/SLStartEnvironment.h"
#include "platform/core/SLTerminationSignals.h"
#include "platform/core/SLWaylandSessionRule.h"
#include "platform/x11/X11Connection.h"
#include "presentation/SLRunScriptCommand.h"
#include "ui/SLCommandLine.h"
#include "ui/SLSingleInstance.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int argc, char* argv[]) {
    // Before the app sets anything for itself: the programs it starts get the environment it got.
    SLStartEnvironment::capture();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const SLCommandLine commandLine = SLCommandLine::parse(arguments);
    switch (commandLine.action) {
    case SLCommandLine::Action::PrintVersion:
    case SLCommandLine::Action::PrintHelp:
        std::fputs(commandLine.message.c_str(), stdout);
        return 0;
    case SLCommandLine::Action::Refuse:
        std::fputs(commandLine.message.c_str(), stderr);
        return 2;
    case SLCommandLine::Action::PrintUdevRule: {
        // The rule goes to standard output, a refused ids file to standard error.
        QString error;
        const std::vector<UsbId> ids = SLReceiverIds::read(error);
        if (!error.isEmpty())
            std::fprintf(stderr, "stagelume: %s; the built-in receiver ids are used\n",
                         error.toLocal8Bit().constData());
        std::fputs(SLReceiverIds::udevRule(ids).c_str(), stdout);
        return 0;
    }
    case SLCommandLine::Action::RunScript: {
        // LibreOffice's bridge threads may still run: end without tearing down under them.
        const int status = SLRunScriptCommand::run(commandLine.scriptPath);
        std::fflush(stdout);
        std::_Exit(status);
    }
    case SLCommandLine::Action::Run:
        break;
    }

    // Qt would abort with a page of advice; one line says what is missing.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("stagelume: no display to show on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return 1;
    }
    const QString platform =
        SLAppQtPlatform(qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_TYPE"),
                        qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform.toLatin1());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stagelume"));
    // The app lives in the tray and ends only when the user quits from its menu.
    QApplication::setQuitOnLastWindowClosed(false);

    // One instance per user session: a second launch brings the first one's settings forward. It
    // asks from the event loop; this process runs the app only once it knows it is the first.
    SLSingleInstance instance;
    std::optional<SLApplication> application;
    const auto end = [](int status) {
        QMetaObject::invokeMethod(
            qApp, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
    };
    instance.claim(5000, [&](SLSingleInstance::Claim claim) {
        switch (claim) {
        case SLSingleInstance::Claim::First:
            break;
        case SLSingleInstance::Claim::Reopened:
            end(0);
            return;
        case SLSingleInstance::Claim::NotAnswering:
            std::fputs("stagelume: Stagelume is running but not answering; not starting a second one\n",
                       stderr);
            end(3);
            return;
        }
        application.emplace(commandLine);
        // From the first moment anything shows, a logout or Ctrl+C ends the app in order.
        SLInstallTerminationSignals([&application](int) { application->terminate(); });
        instance.listen([&application] { application->delegate().applicationShouldHandleReopen(); });
        application->start();
        // Whatever else ends the process with exit() (Qt, when its own connection to the display
        // breaks) ends it here, first of the exit handlers, before any waits on the input threads.
        std::atexit([] {
            std::fputs("stagelume: a library ended the process (Qt does when its display goes away)\n",
                       stderr);
            std::fflush(stdout);
            std::_Exit(SLDisplayLostStatus);
        });
    });
    const int status = QApplication::exec();
    // The input threads run until the process ends and are never joined: end it here, before
    // anything they use (the application, the report queue) is destroyed under them.
    std::fflush(stdout);
    std::_Exit(status);
}
