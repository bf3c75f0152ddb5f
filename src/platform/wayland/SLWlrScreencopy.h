#pragma once

#include "platform/core/ScreenGrabber.h"

#include <memory>

class SLWaylandConnection;

// Pictures of the screens on wlroots desktops: each output under the area copies its part into a
// shared-memory buffer of ours, and the parts are put together at their places in the layout
// (outputs' places from xdg-output). Asynchronous: the picture is handed over from the
// connection's dispatch, within a frame or two. Our own overlay surfaces are veiled meanwhile.
// No permission step. Main thread.
class SLWlrScreencopy : public ScreenGrabber {
  public:
    // Null when the compositor offers no screen copy.
    static std::unique_ptr<SLWlrScreencopy> create(SLWaylandConnection& connection);

    // A picture of the area in layout pixels; a part no output covers stays transparent. A null
    // image when an output refuses (or nothing lies under the area).
    void grab(const QRect& area, Done done) override;

  private:
    explicit SLWlrScreencopy(SLWaylandConnection& connection) : connection_(connection) {}
    SLWaylandConnection& connection_;
};
