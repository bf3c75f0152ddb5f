#include "platform/session/SLSession.h"

#include <QStringList>

SLSession SLSession::fromEnvironment() {
    return from(qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_TYPE"),
                qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

SLSession SLSession::from(const QString& waylandDisplay, const QString& sessionType,
                          const QString& currentDesktop) {
    SLSession session;
    session.wayland =
        !waylandDisplay.isEmpty() || sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    // A colon-separated list, most specific first ("ubuntu:GNOME", "KDE", "sway").
    for (const QString& name : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString lower = name.toLower();
        if (lower == QLatin1String("gnome") || lower.endsWith(QLatin1String("-gnome"))) {
            session.desktop = Desktop::Gnome;
            break;
        }
        if (lower == QLatin1String("kde")) {
            session.desktop = Desktop::Kde;
            break;
        }
        if (lower == QLatin1String("sway") || lower == QLatin1String("wlroots") ||
            lower == QLatin1String("hyprland") || lower == QLatin1String("river") ||
            lower == QLatin1String("wayfire")) {
            session.desktop = Desktop::Wlroots;
            break;
        }
    }
    return session;
}

QString SLSession::desktopName() const {
    switch (desktop) {
    case Desktop::Gnome:
        return QStringLiteral("GNOME");
    case Desktop::Kde:
        return QStringLiteral("KDE");
    case Desktop::Wlroots:
        return QStringLiteral("sway or another wlroots desktop");
    case Desktop::Other:
        break;
    }
    return QStringLiteral("this desktop");
}
