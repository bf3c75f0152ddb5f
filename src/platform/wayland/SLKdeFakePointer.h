#pragma once

#include "platform/core/CursorInjector.h"

#include <memory>

class SLWaylandConnection;

// The cursor on KDE Plasma: KWin's fake input, moved in absolute layout pixels (KWin's global
// coordinates, which XWayland's root shares), with the left button. KWin offers it only to
// programs whose desktop entry asks for it (X-KDE-Wayland-Interfaces). Main thread.
class SLKdeFakePointer : public CursorInjector {
  public:
    // Null when KWin offers this program no fake input.
    static std::unique_ptr<SLKdeFakePointer> create(SLWaylandConnection& connection);
    SLKdeFakePointer(const SLKdeFakePointer&) = delete;
    SLKdeFakePointer& operator=(const SLKdeFakePointer&) = delete;

    void warp(QPointF position) override;
    void post(const SLMouseEvent& event) override;

  private:
    explicit SLKdeFakePointer(SLWaylandConnection& connection) : connection_(connection) {}
    void moveTo(QPointF position);

    SLWaylandConnection& connection_;
};
