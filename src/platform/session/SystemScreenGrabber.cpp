#include "platform/session/SystemScreenGrabber.h"

#include "platform/session/SLMissingDoors.h"

#include "log/UTLog.h"
#include "platform/gnome/SLPortalScreenGrabber.h"
#include "platform/kde/SLKWinScreenGrabber.h"
#include "platform/session/SLSessionWayland.h"
#include "platform/wayland/SLWlrScreencopy.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <memory>

namespace {

// Pictures through Qt: the X server's root window under the area's centre, cut to the area.
class QtScreenGrabber : public ScreenGrabber {
  public:
    void grab(const QRect& area, Done done) override {
        for (QScreen* screen : QGuiApplication::screens()) {
            const QRect rect = SLWindowSystemRect(*screen);
            if (!rect.contains(area.center()))
                continue;
            const QImage whole = screen->grabWindow(0).toImage();
            done(whole.isNull() ? QImage() : whole.copy(area.translated(-rect.topLeft())));
            return;
        }
        done(QImage());
    }
};

class RefusedScreenGrabber : public ScreenGrabber {
  public:
    RefusedScreenGrabber() { SLNoteMissingDoor(SLDoor::Pictures); }
    void grab(const QRect&, Done done) override { done(QImage()); }
};

std::unique_ptr<ScreenGrabber> makeGrabber() {
    switch (SLChooseGrabBackend(SLSession::current(), QGuiApplication::platformName())) {
    case SLGrabBackend::Qt:
        return std::make_unique<QtScreenGrabber>();
    case SLGrabBackend::KWinScreenShot:
        if (SLKWinScreenGrabber::available())
            return std::make_unique<SLKWinScreenGrabber>(SLSessionWaylandConnection());
        break;
    case SLGrabBackend::WlrScreencopy:
        if (SLWaylandConnection* connection = SLSessionWaylandConnection()) {
            if (auto screencopy = SLWlrScreencopy::create(*connection))
                return screencopy;
        }
        break;
    case SLGrabBackend::GnomePortal: {
        if (auto portal = SLPortalScreenGrabber::create(QDBusConnection::sessionBus(), SLWindowSystemRects,
                                                        [] { SLNoteMissingDoor(SLDoor::Pictures); }))
            return portal;
        break;
    }
    case SLGrabBackend::None:
        break;
    }
    return std::make_unique<RefusedScreenGrabber>();
}

// The session's grabber, or the one a test put in its place.
std::unique_ptr<ScreenGrabber>& grabberInUse() {
    static std::unique_ptr<ScreenGrabber> grabber;
    return grabber;
}

} // namespace

SLGrabBackend SLChooseGrabBackend(const SLSession& session, const QString& platformName) {
    if (!session.wayland)
        return platformName == QLatin1String("xcb") ? SLGrabBackend::Qt : SLGrabBackend::None;
    if (session.screencopy)
        return SLGrabBackend::WlrScreencopy;
    if (session.desktop == SLSession::Desktop::Kde)
        return SLGrabBackend::KWinScreenShot;
    if (session.desktop == SLSession::Desktop::Gnome)
        return SLGrabBackend::GnomePortal;
    return SLGrabBackend::None;
}

QString SLGrabUnavailableMessage(const SLSession& session) {
    if (!session.wayland)
        return QStringLiteral("No way to take pictures of the screens for the magnifier: no X server");
    if (session.desktop == SLSession::Desktop::Kde)
        return QStringLiteral(
            "No way to take pictures of the screens for the magnifier on KDE (Wayland): KWin's screenshot "
            "service is not running (it runs while KWin composites with OpenGL)");
    if (session.desktop == SLSession::Desktop::Gnome)
        return QStringLiteral(
            "No way to take pictures of the screens for the magnifier on GNOME (Wayland): the desktop "
            "portal's Screenshot (xdg-desktop-portal with its GNOME backend) is not there");
    return QStringLiteral(
               "No way to take pictures of the screens for the magnifier on %1 (Wayland): the compositor "
               "offers no screen capture this app can use (see the README's Wayland section)")
        .arg(session.desktopName());
}

ScreenGrabber& SLSystemScreenGrabber() {
    std::unique_ptr<ScreenGrabber>& grabber = grabberInUse();
    if (!grabber)
        grabber = makeGrabber();
    return *grabber;
}

void SLSetSystemScreenGrabber(std::unique_ptr<ScreenGrabber> grabber) {
    grabberInUse() = std::move(grabber);
}
