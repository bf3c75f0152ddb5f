#include "platform/session/SystemKeys.h"

#include "platform/session/SLMissingDoors.h"

#include "log/UTLog.h"
#include "platform/gnome/SLGnomeRemoteDesktop.h"
#include "platform/gnome/SLPortalRemoteDesktop.h"
#include "platform/session/SLSessionWayland.h"
#include "platform/session/SLWaylandDesktopWindows.h"
#include "platform/session/SystemCursor.h"
#include "platform/uinput/UInputKeyInjector.h"
#include "platform/wayland/SLKdeFakeKeyboard.h"
#include "platform/wayland/SLWlrVirtualKeyboard.h"
#include "platform/x11/X11DesktopWindows.h"

#include <QGuiApplication>

#include <unistd.h>

namespace {

// Keys through XTest, as the X11 desktop windows type them.
class XTestKeyInjector : public KeyInjector {
  public:
    explicit XTestKeyInjector(std::unique_ptr<X11DesktopWindows> windows) : windows_(std::move(windows)) {}
    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override {
        return windows_->sendKey(key, modifiers);
    }

  private:
    std::unique_ptr<X11DesktopWindows> windows_;
};

bool onX11Server() {
    return !SLSession::current().wayland && QGuiApplication::platformName() == QLatin1String("xcb");
}

SLKeyBackend sessionKeyBackend() {
    // As for the cursor: no X connection is asked for in a Wayland session.
    const SLSession& session = SLSession::current();
    return SLChooseKeyBackend(session, QGuiApplication::platformName(),
                              onX11Server() && X11DesktopWindows::create() != nullptr,
                              ::access("/dev/uinput", W_OK) == 0);
}

} // namespace

SLKeyBackend SLChooseKeyBackend(const SLSession& session, const QString& platformName, bool xtestAvailable,
                                bool uinputWritable) {
    if (!session.wayland && platformName == QLatin1String("xcb") && xtestAvailable)
        return SLKeyBackend::XTest;
    if (session.wayland && session.virtualKeyboard)
        return SLKeyBackend::WlrVirtualKeyboard;
    if (session.wayland && session.kdeFakeInput)
        return SLKeyBackend::KdeFakeInput;
    if (session.wayland && session.desktop == SLSession::Desktop::Gnome)
        return SLKeyBackend::GnomeRemoteDesktop;
    if (uinputWritable)
        return SLKeyBackend::UInput;
    return SLKeyBackend::None;
}

QString SLKeysUnavailableMessage(const SLSession& session) {
    if (!session.wayland)
        return QStringLiteral(
            "No way to type keys for presentation programs: the X server has no XTest and /dev/uinput is not "
            "writable");
    if (session.desktop == SLSession::Desktop::Kde)
        return SLKdeNeedsMessage(QStringLiteral("type keys for presentation programs"));
    if (session.desktop == SLSession::Desktop::Gnome)
        return QStringLiteral(
            "No way to type keys for presentation programs on GNOME (Wayland): neither Mutter's remote "
            "desktop (org.gnome.Mutter.RemoteDesktop on the session bus) nor the desktop portal's is there, "
            "and /dev/uinput is not writable (see the README's Wayland section)");
    return QStringLiteral(
               "No way to type keys for presentation programs on %1 (Wayland): it needs write access to "
               "/dev/uinput (see the README's Wayland section)")
        .arg(session.desktopName());
}

std::unique_ptr<KeyInjector> SLMakeSystemKeyInjector() {
    std::unique_ptr<KeyInjector> keys;
    switch (sessionKeyBackend()) {
    case SLKeyBackend::XTest:
        if (auto windows = X11DesktopWindows::create())
            keys = std::make_unique<XTestKeyInjector>(std::move(windows));
        break;
    case SLKeyBackend::KdeFakeInput:
        if (SLWaylandConnection* connection = SLSessionWaylandConnection())
            keys = SLKdeFakeKeyboard::create(*connection);
        break;
    case SLKeyBackend::WlrVirtualKeyboard:
        if (SLWaylandConnection* connection = SLSessionWaylandConnection())
            keys = SLWlrVirtualKeyboard::create(*connection);
        break;
    case SLKeyBackend::GnomeRemoteDesktop:
        // Keys need no monitors: a session for keys has no screen cast.
        keys = SLGnomeRemoteDesktop::create(QDBusConnection::sessionBus(), {});
        if (!keys) {
            // The portal's session is the cursor's too: the user answers one dialog for both.
            if (auto portal = SLPortalRemoteDesktop::shared(QDBusConnection::sessionBus(), {}))
                keys = std::make_unique<SLPortalKeys>(std::move(portal));
        }
        break;
    case SLKeyBackend::UInput:
    case SLKeyBackend::None:
        break;
    }
    // Where the desktop's own door is missing, a uinput keyboard serves when it can be made.
    if (!keys)
        keys = UInputKeyInjector::create();
    if (!keys)
        SLNoteMissingDoor(SLDoor::Keys);
    return keys;
}

std::shared_ptr<DesktopWindows> SLMakeSessionDesktopWindows() {
    if (!SLSession::current().wayland)
        return X11DesktopWindows::create();
    std::shared_ptr<DesktopWindows> xWindows;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        xWindows = X11DesktopWindows::create();
    return std::make_shared<SLWaylandDesktopWindows>(std::move(xWindows), SLMakeSystemKeyInjector());
}
