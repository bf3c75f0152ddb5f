#include "platform/session/SystemCursor.h"

#include "platform/session/SLMissingDoors.h"

#include "platform/gnome/SLGnomeRemoteDesktop.h"
#include "platform/gnome/SLPortalRemoteDesktop.h"
#include "platform/session/SLSessionWayland.h"
#include "platform/session/SLWindowSystemRect.h"
#include "platform/uinput/UInputCursorInjector.h"
#include "platform/wayland/SLKdeFakePointer.h"
#include "platform/wayland/SLWlrVirtualPointer.h"
#include "platform/x11/XTestCursorInjector.h"

#include "log/UTLog.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <unistd.h>

namespace {

// Used when neither XTest nor uinput is available: the cursor simply does not move.
class RefusedCursorInjector : public CursorInjector {
  public:
    RefusedCursorInjector() { SLNoteMissingDoor(SLDoor::Cursor); }
    void warp(QPointF) override {}
    void post(const SLMouseEvent&) override {}
};

class UnknownPointerLocator : public PointerLocator {
  public:
    std::optional<QPointF> pointerPosition() override { return std::nullopt; }
};

// The desktop in the window system's pixels, as it is now.
QRectF desktopGeometry() {
    QRectF desktop;
    for (const QRect& place : SLWindowSystemRects())
        desktop |= QRectF(place);
    return desktop;
}

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

SLCursorBackend sessionBackend() {
    // XTest is only asked for in an X11 session, so that no X connection is opened under Wayland.
    const SLSession& session = SLSession::current();
    const bool x11 = !session.wayland && onX11();
    return SLChooseCursorBackend(session, QGuiApplication::platformName(),
                                 x11 && XTestCursorInjector::create() != nullptr,
                                 ::access("/dev/uinput", W_OK) == 0);
}

// Mutter's remote desktop on the session bus, else the desktop portal's (a dialog every session,
// one for the cursor and the keys together), over the screens as the window system places them.
std::unique_ptr<CursorInjector> makeGnomeRemoteDesktop() {
    if (auto mutter = SLGnomeRemoteDesktop::create(QDBusConnection::sessionBus(), SLWindowSystemRects))
        return mutter;
    if (auto portal = SLPortalRemoteDesktop::shared(QDBusConnection::sessionBus(), SLWindowSystemRects))
        return std::make_unique<SLPortalCursor>(std::move(portal));
    return nullptr;
}

} // namespace

SLCursorBackend SLChooseCursorBackend(const SLSession& session, const QString& platformName,
                                      bool xtestAvailable, bool uinputWritable) {
    if (!session.wayland && platformName == QLatin1String("xcb") && xtestAvailable)
        return SLCursorBackend::XTest;
    if (session.wayland && session.virtualPointer)
        return SLCursorBackend::WlrVirtualPointer;
    if (session.wayland && session.kdeFakeInput)
        return SLCursorBackend::KdeFakeInput;
    if (session.wayland && session.desktop == SLSession::Desktop::Gnome)
        return SLCursorBackend::GnomeRemoteDesktop;
    if (uinputWritable)
        return SLCursorBackend::UInput;
    return SLCursorBackend::None;
}

QString SLKdeNeedsMessage(const QString& what) {
    return QStringLiteral(
               "No way to %1 on KDE (Wayland): KWin offers its fake input only to Stagelume started "
               "from its installed desktop entry, and /dev/uinput is not writable (see the README's "
               "Wayland section)")
        .arg(what);
}

QString SLCursorUnavailableMessage(const SLSession& session) {
    if (!session.wayland)
        return QStringLiteral(
            "No way to control the cursor: the X server has no XTest and /dev/uinput is not "
            "writable");
    if (session.desktop == SLSession::Desktop::Kde)
        return SLKdeNeedsMessage(QStringLiteral("control the cursor"));
    if (session.desktop == SLSession::Desktop::Gnome)
        return QStringLiteral(
            "No way to control the cursor on GNOME (Wayland): neither Mutter's remote desktop "
            "(org.gnome.Mutter.RemoteDesktop on the session bus) nor the desktop portal's is there, and "
            "/dev/uinput is not writable (see the README's Wayland section)");
    return QStringLiteral(
               "No way to control the cursor on %1 (Wayland): it needs write access to /dev/uinput "
               "(see the README's Wayland section)")
        .arg(session.desktopName());
}

std::unique_ptr<CursorInjector> SLMakeSystemCursorInjector() {
    std::unique_ptr<CursorInjector> cursor;
    switch (sessionBackend()) {
    case SLCursorBackend::XTest:
        cursor = XTestCursorInjector::create();
        break;
    case SLCursorBackend::WlrVirtualPointer:
        if (SLWaylandConnection* connection = SLSessionWaylandConnection()) {
            // Positions are the layout's pixels, which XWayland's root shares; the layout runs
            // from its origin to the screens' far corner.
            const QRectF desktop = desktopGeometry();
            const QSize layout(static_cast<int>(std::ceil(desktop.right())),
                               static_cast<int>(std::ceil(desktop.bottom())));
            cursor = SLWlrVirtualPointer::create(*connection, layout);
        }
        break;
    case SLCursorBackend::KdeFakeInput:
        if (SLWaylandConnection* connection = SLSessionWaylandConnection())
            cursor = SLKdeFakePointer::create(*connection);
        break;
    case SLCursorBackend::GnomeRemoteDesktop:
        cursor = makeGnomeRemoteDesktop();
        break;
    case SLCursorBackend::UInput:
    case SLCursorBackend::None:
        break;
    }
    // Where the desktop's own door is missing, a uinput pointer serves when it can be made.
    if (!cursor)
        cursor = UInputCursorInjector::create(desktopGeometry);
    if (!cursor)
        cursor = std::make_unique<RefusedCursorInjector>();
    return cursor;
}

std::unique_ptr<PointerLocator> SLMakeSystemPointerLocator() {
    if (sessionBackend() == SLCursorBackend::XTest) {
        if (auto xtest = XTestCursorInjector::create())
            return xtest;
    }
    return std::make_unique<UnknownPointerLocator>();
}
