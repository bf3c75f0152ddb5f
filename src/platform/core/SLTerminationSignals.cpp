#include "platform/core/SLTerminationSignals.h"

#include "log/UTLog.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void writeSignal(int signal) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    // Async-signal-safe; a full pipe means a termination is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

void SLInstallTerminationSignals(std::function<void(int signal)> terminate) {
    if (signalPipe[0] >= 0)
        return;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        UTLogAlert("Cannot watch for termination signals: they will end the app at once");
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [terminate = std::move(terminate)] {
        unsigned char byte = 0;
        while (::read(signalPipe[0], &byte, 1) == 1)
            terminate(byte);
    });
    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
