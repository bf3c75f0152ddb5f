#include "platform/session/SystemKeys.h"

#include "platform/session/SLMissingDoors.h"

#include "log/UTLog.h"
#include "platform/core/MainQueue.h"
#include "platform/gnome/SLGnomeRemoteDesktop.h"
#include "platform/gnome/SLPortalRemoteDesktop.h"
#include "platform/session/SLWaylandDesktopWindows.h"
#include "platform/session/SystemCursor.h"
#include "platform/uinput/UInputKeyInjector.h"
#include "platform/wayland/SLKdeFakeKeyboard.h"
#include "platform/wayland/SLWaylandConnection.h"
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

// The keys' own Wayland connection, apart from the main thread's: the keys are typed from the
// presentation worker. Opened once, kept for the process (the keyboards made on it live as long).
SLWaylandConnection* keysConnection() {
    static SLWaylandConnection* const connection = SLWaylandConnection::open().release();
    return connection;
}

// GNOME's doors (Mutter's remote desktop, the desktop portal's) are D-Bus objects of the main
// thread, the cursor's too: the keys are handed to the main thread, made there at the first key,
// and the worker does not wait for them. What can no longer be reported (a key that did not go)
// goes to the log there.
class MainThreadKeys : public KeyInjector {
  public:
    using Make = std::function<std::unique_ptr<KeyInjector>()>;
    explicit MainThreadKeys(Make make) : state_(std::make_shared<State>()) { state_->make = std::move(make); }
    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override {
        auto send = [state = state_, key, modifiers] {
            if (!state->made) {
                state->made = true;
                state->keys = state->make();
            }
            if (!state->keys || !state->keys->sendKey(key, modifiers)) {
                UTLogWarn("The key %@ was not typed", key);
                return false;
            }
            return true;
        };
        if (SLIsMainThread())
            return send();
        SLDispatchMain([send] { send(); });
        return true;
    }

  private:
    struct State {
        Make make;
        bool made = false;
        std::unique_ptr<KeyInjector> keys;
    };
    std::shared_ptr<State> state_;
};

std::unique_ptr<KeyInjector> makeGnomeKeys() {
    // Keys need no monitors: a session for keys has no screen cast.
    std::unique_ptr<KeyInjector> keys = SLGnomeRemoteDesktop::create(QDBusConnection::sessionBus(), {});
    // The portal's session is the cursor's too: the user answers one dialog for both.
    if (!keys)
        if (auto portal = SLPortalRemoteDesktop::shared(QDBusConnection::sessionBus(), {}))
            keys = std::make_unique<SLPortalKeys>(std::move(portal));
    if (!keys)
        keys = UInputKeyInjector::create();
    if (!keys)
        SLNoteMissingDoor(SLDoor::Keys);
    return keys;
}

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
        if (SLWaylandConnection* connection = keysConnection())
            keys = SLKdeFakeKeyboard::create(*connection);
        break;
    case SLKeyBackend::WlrVirtualKeyboard:
        if (SLWaylandConnection* connection = keysConnection())
            keys = SLWlrVirtualKeyboard::create(*connection);
        break;
    case SLKeyBackend::GnomeRemoteDesktop:
        return std::make_unique<MainThreadKeys>(makeGnomeKeys);
    case SLKeyBackend::UInput:
    case SLKeyBackend::None:
        break;
    }
    // Where the desktop's own door is missing, a uinput keyboard serves when it can be made.
    if (!keys)
        keys = UInputKeyInjector::create();
    if (!keys) {
        // The doors are gathered on the main thread.
        if (SLIsMainThread())
            SLNoteMissingDoor(SLDoor::Keys);
        else
            SLDispatchMain([] { SLNoteMissingDoor(SLDoor::Keys); });
    }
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
