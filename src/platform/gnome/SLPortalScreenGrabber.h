#pragma once

#include "platform/core/ScreenGrabber.h"

#include <QDBusConnection>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class SLPortalRequests;

// Pictures of the screens through the desktop portal's Screenshot, asked without the interactive
// dialog (GNOME on Wayland: XWayland sees only X windows). The portal may ask the user once for
// the permission; until it is given every picture is null. The portal writes each picture to a
// file of the user's, which is read and removed. Main thread.
class SLPortalScreenGrabber : public ScreenGrabber {
  public:
    // The monitors in layout pixels (the picture spans their bounding rectangle).
    using Monitors = std::function<std::vector<QRect>()>;

    // Null, after one logged refusal, when no portal on this bus offers Screenshot.
    static std::unique_ptr<SLPortalScreenGrabber> create(QDBusConnection bus, Monitors monitors);
    ~SLPortalScreenGrabber() override;
    SLPortalScreenGrabber(const SLPortalScreenGrabber&) = delete;
    SLPortalScreenGrabber& operator=(const SLPortalScreenGrabber&) = delete;

    void grab(const QRect& area, Done done) override;

  private:
    SLPortalScreenGrabber(QDBusConnection bus, Monitors monitors);
    void answered(uint code, const QVariantMap& results, const QRect& area, const Done& done);

    std::unique_ptr<SLPortalRequests> requests_;
    Monitors monitors_;
    bool refusalLogged_ = false;
};
