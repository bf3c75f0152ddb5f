#pragma once

#include "platform/x11/SLScreenSource.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QScreen>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class SLScreen;
using SLScreenRef = std::shared_ptr<const SLScreen>;
using SLScreenList = std::vector<SLScreenRef>;

// Coordinates. Pixel space is the window system's own (the X root window's pixels); Qt places a
// window by its global geometry, which keeps each screen's pixel top-left and divides only the
// size by the screen's ratio, so scaled screens leave gaps there. Display space closes them: a
// screen's display bounds have its size in points (pixels / its ratio), and its top-left is its
// pixel top-left with every pixel column (row) before it counted as 1 / the ratio of the first
// screen covering it (1 where none does), so screens that touch in pixels touch in points; with one
// ratio r for all, display space is pixel space / r. Between the two, a point goes through the
// screen holding it: pixel = its pixel origin + (p - its display origin) x its ratio, and back.
// Screen space is display space flipped about the primary screen's height. Window content is laid
// out by display-space offsets from the screen's display top-left, the window itself by qtGeometry.

// One screen as it was when the list was taken. Its frame is in screen space (origin at the
// lower-left of the primary screen, y upwards), derived from its display bounds with the height
// of the primary screen of the same list. Lists are replaced whole on every change; a screen is
// never updated in place. The class-level queries are live and hold no state. Main thread only.
class SLScreen {
  public:
    SLScreen(SLScreenDescription description, const QRectF& displayBounds, double primaryHeight);

    uint32_t displayID() const { return description_.displayID; }
    const QString& name() const { return description_.name; }
    const QString& connectorName() const { return description_.connectorName; }
    // Screen space.
    const QRectF& frame() const { return frame_; }
    // Display space.
    const QRectF& displayBounds() const { return displayBounds_; }
    // Where Qt puts a window that covers the screen.
    const QRectF& qtGeometry() const { return description_.geometry; }
    // Pixel space.
    const QRectF& pixelBounds() const { return pixelBounds_; }
    double backingScaleFactor() const { return description_.backingScaleFactor; }
    // Pixels per display point on this screen.
    double pixelRatio() const;
    // Display space <-> pixel space through this screen.
    QPointF pixelPoint(QPointF displayPoint) const;
    QPointF displayPoint(QPointF pixelPoint) const;
    // Null for screens of a test source, or once Qt has dropped the screen.
    QScreen* qscreen() const { return description_.qscreen; }
    // The connector of a computer's own panel: eDP, LVDS or DSI.
    bool isBuiltin() const;
    bool isMain() const { return description_.isMain; }
    // The primary the user chose in the window system (RandR primary), if any.
    bool isUserPrimary() const { return description_.isUserPrimary; }

    // The platform's screen list, in its order.
    static SLScreenList screens();
    // Built in first, else the user's own primary (RandR primary), else the one at origin (0, 0),
    // else (logged) the main screen; none without screens.
    static SLScreenRef primaryScreen();
    static SLScreenRef primaryScreen(const SLScreenList& screens);
    // Every screen but the primary one; none without screens.
    static std::optional<SLScreenList> extendedScreens();
    static std::optional<SLScreenList> extendedScreens(const SLScreenList& screens);

    // Replaces the screen source (tests); null restores Qt's.
    static void setSource(const SLScreenSource* source);
    // Posts kSLScreenParametersDidChangeNotification for every change Qt reports (screen added or
    // removed, primary changed, geometry changed) and, on X11, for every RandR change the X server
    // reports. Idempotent; needs a QGuiApplication.
    static void postScreenChangesFromQt();

  private:
    SLScreenDescription description_;
    QRectF pixelBounds_;
    QRectF displayBounds_;
    QRectF frame_;
};

// Screen space <-> display space, both ways: (x, y) -> (x, H - y) with H the height of the cached
// primary screen (0 when there is none). The only conversion between the two spaces.
QPointF SLFlippedPoint(QPointF point);
// The same for a rectangle: its lower-left corner in one space becomes its upper-left in the other.
QRectF SLFlippedRect(const QRectF& rect);

// Display space <-> pixel space, through the cached screen holding the point (the nearest one for a
// point outside all screens; unchanged without screens).
QPointF SLPixelPointFromDisplay(QPointF displayPoint);
QPointF SLDisplayPointFromPixel(QPointF pixelPoint);
