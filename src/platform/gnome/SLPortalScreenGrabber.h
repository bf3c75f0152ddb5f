#pragma once

#include "platform/core/ScreenGrabber.h"

#include <QDBusConnection>
#include <QObject>
#include <QRect>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class SLPortalRequests;

// Pictures of the screens through the desktop portal's Screenshot, asked without the interactive
// dialog (GNOME on Wayland: XWayland sees only X windows). The portal may ask the user once for
// the permission; until it is given every picture is null. The portal writes each picture to a
// file of the user's, which is read and removed. Whether the portal is there is asked once, without
// waiting: pictures asked for meanwhile wait for the answer. Main thread.
class SLPortalScreenGrabber : public ScreenGrabber {
  public:
    // The monitors in layout pixels (the picture spans their bounding rectangle).
    using Monitors = std::function<std::vector<QRect>()>;

    // Null when the bus is not connected. When the portal turns out not to offer Screenshot, missing
    // is called once (the reason is in the log) and every picture is null.
    static std::unique_ptr<SLPortalScreenGrabber> create(QDBusConnection bus, Monitors monitors,
                                                         std::function<void()> missing = {});
    ~SLPortalScreenGrabber() override;
    SLPortalScreenGrabber(const SLPortalScreenGrabber&) = delete;
    SLPortalScreenGrabber& operator=(const SLPortalScreenGrabber&) = delete;

    void grab(const QRect& area, Done done) override;

    enum class Presence { Asking, Offered, Missing };
    Presence presence() const { return presence_; }

  private:
    SLPortalScreenGrabber(QDBusConnection bus, Monitors monitors);
    void send(const QRect& area, Done done);
    void answered(uint code, const QVariantMap& results, const QRect& area, const Done& done);

    std::unique_ptr<SLPortalRequests> requests_;
    Presence presence_ = Presence::Asking;
    std::vector<std::pair<QRect, Done>> waiting_;
    // Owns the presence question: its answer is not heard after this is gone.
    QObject calls_;
    Monitors monitors_;
    bool refusalLogged_ = false;
};
