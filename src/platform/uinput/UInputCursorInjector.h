#pragma once

#include "platform/core/CursorInjector.h"

#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The kernel input events of an absolute pointer with a left button, as uinput takes them:
// ABS_X/ABS_Y in pixels from the desktop's top-left over [0, width - 1] x [0, height - 1],
// BTN_LEFT, each event closed by SYN_REPORT. Writes them to any file descriptor.
class UInputEventStream {
  public:
    struct Event {
        uint16_t type;
        uint16_t code;
        int32_t value;
        bool operator==(const Event&) const = default;
    };

    // The desktop in the window system's pixels; a size alone is a desktop at the origin.
    explicit UInputEventStream(QRectF desktop) : desktop_(desktop) {}
    explicit UInputEventStream(QSizeF desktopSize) : desktop_(QPointF(0, 0), desktopSize) {}

    // The events for one mouse event; a warp is a motion without a button change. Click counts are
    // left to the reader of the device, as for a real mouse.
    std::vector<Event> eventsFor(const SLMouseEvent& event) const;
    std::vector<Event> eventsForWarp(QPointF position) const;
    // Writes the events as struct input_event records; false when the write fails.
    static bool write(int fd, const std::vector<Event>& events);

    int32_t maximumX() const;
    int32_t maximumY() const;
    const QRectF& desktop() const { return desktop_; }

  private:
    std::vector<Event> motion(QPointF position) const;
    QRectF desktop_;
};

// Cursor control through a uinput device ("Stagelume pointer"), for sessions without XTest
// (Wayland). Its axes span the desktop as it is at each event: when the desktop's geometry has
// changed since the device was made, the device is made again for the new one (the session may
// take a moment to pick it up). It cannot read the real pointer back: there is no PointerLocator
// for it, so the cursor manager takes the cursor to be where it last put it, which is wrong once
// the user has moved the real mouse. Main thread only.
class UInputCursorInjector : public CursorInjector {
  public:
    // The desktop in the window system's pixels, asked before every event.
    using DesktopGeometry = std::function<QRectF()>;
    // Makes a device whose axes span the stream's desktop: its file descriptor, or -1. And the
    // undoing of it.
    struct Device {
        std::function<int(const UInputEventStream&)> open;
        std::function<void(int)> close;
    };

    // Null when /dev/uinput cannot be opened for writing or the device cannot be created.
    static std::unique_ptr<UInputCursorInjector> create(DesktopGeometry desktop);
    static std::unique_ptr<UInputCursorInjector> create(DesktopGeometry desktop, Device device);
    ~UInputCursorInjector() override;

    void warp(QPointF position) override;
    void post(const SLMouseEvent& event) override;

  private:
    UInputCursorInjector(DesktopGeometry desktop, Device device);
    // Remakes the device when the desktop differs from the one it spans; false without a device.
    bool followDesktop();
    DesktopGeometry desktop_;
    Device device_;
    int fd_ = -1;
    // Whether a device was asked for stream_'s desktop.
    bool tried_ = false;
    UInputEventStream stream_{QRectF()};
};
