#pragma once

#include <QPointer>
#include <QRectF>
#include <QScreen>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What a screen source reports about one screen, in Qt's global coordinates (origin at the
// upper-left, y downwards).
struct SLScreenDescription {
    QString name;
    // The connector ("eDP-1"); the built-in test reads it.
    QString connectorName;
    uint32_t displayID = 0;
    // Qt's geometry of the screen, where Qt puts a window covering it.
    QRectF geometry;
    double backingScaleFactor = 1.0;
    // The platform's main screen (Qt's primary screen).
    bool isMain = false;
    QPointer<QScreen> qscreen;
    // The screen in pixel space (on X11 the RandR monitor's rectangle); unset: undoing what Qt does
    // to it on X11, the same top-left and the size times backingScaleFactor.
    std::optional<QRectF> pixelGeometry = std::nullopt;
    // The primary screen the user chose in the window system (the RandR primary monitor on X11);
    // Qt's primary screen is the first screen when none is chosen.
    bool isUserPrimary = false;
};

// Where the screens come from: Qt's screens by default; tests install their own.
class SLScreenSource {
  public:
    virtual ~SLScreenSource() = default;
    virtual std::vector<SLScreenDescription> screens() const = 0;
};

// Qt's screens, with the X server's monitor facts (output id, connector, pixel rectangle) when Qt
// runs on X11. Main thread only.
class QtScreenSource : public SLScreenSource {
  public:
    std::vector<SLScreenDescription> screens() const override;
};
