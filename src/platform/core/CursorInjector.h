#pragma once

#include <QPointF>

#include <cstdint>
#include <optional>

// One synthetic mouse event with the left button, at a position in the window system's pixels
// (the X root window's coordinates: origin at the upper-left of the desktop, y downwards).
struct SLMouseEvent {
    enum Type : int { LeftMouseDown = 1, LeftMouseUp = 2, MouseMoved = 5, LeftMouseDragged = 6 };

    Type type = MouseMoved;
    QPointF position;
    // 0: as the event was created (a single click); 2 or 3 for the later clicks of a series.
    int64_t clickState = 0;

    bool operator==(const SLMouseEvent&) const = default;
};

// Moves the system cursor and posts mouse events as if they came from a mouse. Failures are not
// reported: a refused event simply has no effect. Main thread only.
class CursorInjector {
  public:
    virtual ~CursorInjector() = default;
    // The cursor is taken (open) and given back (close). Injectors that need a session with the
    // desktop (one the desktop may show the user) hold it only in between; others ignore both.
    virtual void open() {}
    virtual void close() {}
    virtual void warp(QPointF position) = 0;
    virtual void post(const SLMouseEvent& event) = 0;
};

// Reads where the system cursor really is, in the window system's pixels. Main thread only.
class PointerLocator {
  public:
    virtual ~PointerLocator() = default;
    virtual std::optional<QPointF> pointerPosition() = 0;
};
