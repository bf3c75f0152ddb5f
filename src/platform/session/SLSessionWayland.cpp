#include "platform/session/SLSessionWayland.h"

#include "platform/core/SLWaylandSessionRule.h"
#include "platform/wayland/SLWaylandConnection.h"

#include <QCoreApplication>
#include <QSocketNotifier>

SLWaylandConnection* SLSessionWaylandConnection() {
    static SLWaylandConnection* const connection = []() -> SLWaylandConnection* {
        if (!SLIsWaylandSession(qEnvironmentVariable("WAYLAND_DISPLAY"),
                                qEnvironmentVariable("XDG_SESSION_TYPE")))
            return nullptr;
        // Kept for the process: surfaces and the pointer made on it may live until exit.
        SLWaylandConnection* opened = SLWaylandConnection::open().release();
        if (opened != nullptr && QCoreApplication::instance() != nullptr) {
            auto* notifier =
                new QSocketNotifier(opened->fd(), QSocketNotifier::Read, QCoreApplication::instance());
            QObject::connect(notifier, &QSocketNotifier::activated, [opened] { opened->dispatch(); });
        }
        return opened;
    }();
    return connection;
}
