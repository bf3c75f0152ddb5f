#pragma once

#include "platform/core/CursorInjector.h"

#include <QSize>

#include <memory>

struct zwlr_virtual_pointer_v1;
class SLWaylandConnection;

// The cursor on wlroots desktops (sway and others): a virtual pointer of the compositor's own,
// moved in absolute layout pixels, with the left button. No permission step. Main thread.
class SLWlrVirtualPointer : public CursorInjector {
  public:
    // layout: the size of the compositor's layout in pixels (positions are taken in it). Null
    // when the compositor offers no virtual pointer.
    static std::unique_ptr<SLWlrVirtualPointer> create(SLWaylandConnection& connection, QSize layout);
    ~SLWlrVirtualPointer() override;
    SLWlrVirtualPointer(const SLWlrVirtualPointer&) = delete;
    SLWlrVirtualPointer& operator=(const SLWlrVirtualPointer&) = delete;

    void warp(QPointF position) override;
    void post(const SLMouseEvent& event) override;

  private:
    SLWlrVirtualPointer(SLWaylandConnection& connection, zwlr_virtual_pointer_v1* pointer, QSize layout);
    void moveTo(QPointF position);

    SLWaylandConnection& connection_;
    zwlr_virtual_pointer_v1* pointer_;
    QSize layout_;
};
