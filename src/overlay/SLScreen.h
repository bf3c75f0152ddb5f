#pragma once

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

// What a screen source reports about one screen, in display space (Qt's global coordinates:
// origin at the upper-left, y downwards, in points).
struct SLScreenDescription {
    QString name;
    // The connector ("eDP-1"); the built-in test reads it.
    QString connectorName;
    uint32_t displayID = 0;
    QRectF geometry;
    double backingScaleFactor = 1.0;
    // The platform's main screen (Qt's primary screen).
    bool isMain = false;
    QPointer<QScreen> qscreen;
};

// Where the screens come from: Qt's screens by default; tests install their own.
class SLScreenSource {
  public:
    virtual ~SLScreenSource() = default;
    virtual std::vector<SLScreenDescription> screens() const = 0;
};

// One screen as it was when the list was taken. Its frame is in screen space (origin at the
// lower-left of the primary screen, y upwards), derived from the display geometry with the height
// of the primary screen of the same list. Lists are replaced whole on every change; a screen is
// never updated in place. The class-level queries are live and hold no state. Main thread only.
class SLScreen {
  public:
    explicit SLScreen(SLScreenDescription description, double primaryHeight);

    uint32_t displayID() const { return description_.displayID; }
    const QString& name() const { return description_.name; }
    const QString& connectorName() const { return description_.connectorName; }
    // Screen space.
    const QRectF& frame() const { return frame_; }
    // Display space.
    const QRectF& displayBounds() const { return description_.geometry; }
    double backingScaleFactor() const { return description_.backingScaleFactor; }
    // Null for screens of a test source, or once Qt has dropped the screen.
    QScreen* qscreen() const { return description_.qscreen; }
    // The connector of a computer's own panel: eDP, LVDS or DSI.
    bool isBuiltin() const;
    bool isMain() const { return description_.isMain; }

    // The platform's screen list, in its order.
    static SLScreenList screens();
    // Built in first, else the one at origin (0, 0), else (logged) the main screen; none without
    // screens.
    static SLScreenRef primaryScreen();
    static SLScreenRef primaryScreen(const SLScreenList& screens);
    // Every screen but the primary one; none without screens.
    static std::optional<SLScreenList> extendedScreens();
    static std::optional<SLScreenList> extendedScreens(const SLScreenList& screens);

    // Replaces the screen source (tests); null restores Qt's.
    static void setSource(const SLScreenSource* source);
    // Posts kSLScreenParametersDidChangeNotification for every change Qt reports (screen added or
    // removed, primary changed, geometry changed). Idempotent; needs a QGuiApplication.
    static void postScreenChangesFromQt();

  private:
    SLScreenDescription description_;
    QRectF frame_;
};

// Screen space <-> display space, both ways: (x, y) -> (x, H - y) with H the height of the cached
// primary screen (0 when there is none). The only conversion between the two spaces.
QPointF SLFlippedPoint(QPointF point);
// The same for a rectangle: its lower-left corner in one space becomes its upper-left in the other.
QRectF SLFlippedRect(const QRectF& rect);
