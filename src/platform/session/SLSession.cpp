#include "platform/session/SLSession.h"

#include "platform/core/SLWaylandSessionRule.h"
#include "platform/wayland/SLWaylandGlobals.h"

#include "log/UTLog.h"

#include <QStringList>

SLSession SLSession::fromEnvironment() {
    SLSession session =
        from(qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_TYPE"),
             qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (session.wayland) {
        if (const std::optional<SLWaylandGlobals> globals = SLWaylandGlobals::probe())
            session.learnFrom(*globals);
    }
    return session;
}

const SLSession& SLSession::current() {
    static const SLSession session = [] {
        SLSession found = fromEnvironment();
        UTLogDebug("%@", found.describe());
        return found;
    }();
    return session;
}

void SLSession::learnFrom(const SLWaylandGlobals& globals) {
    layerShell = globals.layerShell();
    virtualPointer = globals.offers("zwlr_virtual_pointer_manager_v1");
    kdeFakeInput = globals.offers("org_kde_kwin_fake_input");
    virtualKeyboard = globals.offers("zwp_virtual_keyboard_manager_v1");
    screencopy = globals.offers("zwlr_screencopy_manager_v1");
    if (desktop != Desktop::Other)
        return;
    if (globals.offers("gtk_shell1"))
        desktop = Desktop::Gnome;
    else if (globals.offers("org_kde_plasma_shell") || kdeFakeInput)
        desktop = Desktop::Kde;
    else if (layerShell && virtualPointer)
        desktop = Desktop::Wlroots;
}

QString SLSession::describe() const {
    if (!wayland)
        return QStringLiteral("X11 session");
    const auto yes = [](bool offered) { return offered ? QStringLiteral("yes") : QStringLiteral("no"); };
    return QStringLiteral("Wayland session on %1: layer shell %2, virtual pointer %3, virtual keyboard %4, "
                          "screen copy %5, KDE fake input %6")
        .arg(desktopName(), yes(layerShell), yes(virtualPointer), yes(virtualKeyboard), yes(screencopy),
             yes(kdeFakeInput));
}

SLSession SLSession::from(const QString& waylandDisplay, const QString& sessionType,
                          const QString& currentDesktop) {
    SLSession session;
    session.wayland = SLIsWaylandSession(waylandDisplay, sessionType);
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
