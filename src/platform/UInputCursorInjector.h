#pragma once

#include "CursorInjector.h"

#include <QSizeF>

#include <cstdint>
#include <vector>

// The kernel input events of an absolute pointer with a left button, as uinput takes them:
// ABS_X/ABS_Y in desktop points over [0, width - 1] x [0, height - 1], BTN_LEFT, each event
// closed by SYN_REPORT. Writes them to any file descriptor.
class UInputEventStream {
  public:
    struct Event {
        uint16_t type;
        uint16_t code;
        int32_t value;
        bool operator==(const Event&) const = default;
    };

    explicit UInputEventStream(QSizeF desktopSize) : desktopSize_(desktopSize) {}

    // The events for one mouse event; a warp is a motion without a button change. Click counts are
    // left to the reader of the device, as for a real mouse.
    std::vector<Event> eventsFor(const SLMouseEvent& event) const;
    std::vector<Event> eventsForWarp(QPointF position) const;
    // Writes the events as struct input_event records; false when the write fails.
    static bool write(int fd, const std::vector<Event>& events);

    int32_t maximumX() const;
    int32_t maximumY() const;

  private:
    std::vector<Event> motion(QPointF position) const;
    QSizeF desktopSize_;
};

// Cursor control through a uinput device ("Stagelume pointer"), for sessions without an X server
// (Wayland). It cannot read the cursor position back. Main thread only.
class UInputCursorInjector : public CursorInjector {
  public:
    // Null when /dev/uinput cannot be opened for writing or the device cannot be created.
    static std::unique_ptr<UInputCursorInjector> create(QSizeF desktopSize);
    ~UInputCursorInjector() override;

    void warp(QPointF position) override;
    void post(const SLMouseEvent& event) override;

  private:
    UInputCursorInjector(int fd, QSizeF desktopSize) : fd_(fd), stream_(desktopSize) {}
    int fd_;
    UInputEventStream stream_;
};
