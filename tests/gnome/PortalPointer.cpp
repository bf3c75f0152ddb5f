// The cursor and keys through the desktop portal's remote desktop, as the app drives them: run as
// the desktop's own user (the portal tells applications apart by their processes). Commands on
// standard input, one a line: "open", "warp X Y", "click X Y", "key K", "close" (layout pixels of
// two 1440x900 monitors side by side). Prints "opening", then "open" once the user allowed the
// session or "closed" when it was refused; "missing" when no portal offers it.
#include "platform/gnome/SLPortalRemoteDesktop.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Log lines as they come: the test reads them while this runs.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    auto desktop = SLPortalRemoteDesktop::create(QDBusConnection::sessionBus(), [] {
        return std::vector<QRect>{QRect(0, 0, 1440, 900), QRect(1440, 0, 1440, 900)};
    });
    if (!desktop) {
        say("missing");
        return 1;
    }
    using State = SLPortalRemoteDesktop::State;
    State told = State::Closed;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (desktop->state() == told)
            return;
        told = desktop->state();
        say(told == State::Open ? "open" : told == State::Opening ? "opening" : "closed");
    });
    watch.start(20);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QString pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending += QString::fromUtf8(buffer, int(got));
        while (pending.contains('\n')) {
            const QStringList words = pending.section('\n', 0, 0).split(' ', Qt::SkipEmptyParts);
            pending = pending.section('\n', 1);
            const QString command = words.value(0);
            const QPointF at(words.value(1).toDouble(), words.value(2).toDouble());
            if (command == "open")
                desktop->open();
            else if (command == "close")
                desktop->close();
            else if (command == "warp")
                desktop->warp(at);
            else if (command == "click") {
                desktop->post({SLMouseEvent::LeftMouseDown, at});
                desktop->post({SLMouseEvent::LeftMouseUp, at});
            } else if (command == "key")
                desktop->sendKey(words.value(1).toStdString(), {});
        }
    });
    return app.exec();
}
