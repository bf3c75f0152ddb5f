#include "UInputCursorInjector.h"

#include <linux/input.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using Event = UInputEventStream::Event;

// What a uinput device would read: the records written, as the kernel takes them.
std::vector<Event> captured(const UInputEventStream& stream, const std::vector<SLMouseEvent>& events) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    for (const SLMouseEvent& event : events)
        EXPECT_TRUE(UInputEventStream::write(fds[1], stream.eventsFor(event)));
    close(fds[1]);
    std::vector<Event> read;
    input_event record{};
    while (::read(fds[0], &record, sizeof record) == static_cast<ssize_t>(sizeof record))
        read.push_back({record.type, record.code, record.value});
    close(fds[0]);
    return read;
}

} // namespace

TEST(UInputEventStream, DoubleClickIsTwoPressReleasePairsAtOneSpot) {
    const UInputEventStream stream(QSizeF(2880, 900));
    const std::vector<Event> expected = {
        {EV_ABS, ABS_X, 101}, {EV_ABS, ABS_Y, 50}, {EV_KEY, BTN_LEFT, 1}, {EV_SYN, SYN_REPORT, 0},
        {EV_ABS, ABS_X, 101}, {EV_ABS, ABS_Y, 50}, {EV_KEY, BTN_LEFT, 0}, {EV_SYN, SYN_REPORT, 0},
        {EV_ABS, ABS_X, 101}, {EV_ABS, ABS_Y, 50}, {EV_KEY, BTN_LEFT, 1}, {EV_SYN, SYN_REPORT, 0},
        {EV_ABS, ABS_X, 101}, {EV_ABS, ABS_Y, 50}, {EV_KEY, BTN_LEFT, 0}, {EV_SYN, SYN_REPORT, 0},
    };
    const QPointF at(100.6, 50.2);
    EXPECT_EQ(captured(stream, {{SLMouseEvent::LeftMouseDown, at, 0},
                                {SLMouseEvent::LeftMouseUp, at, 0},
                                {SLMouseEvent::LeftMouseDown, at, 2},
                                {SLMouseEvent::LeftMouseUp, at, 2}}),
              expected);
}

TEST(UInputEventStream, DragIsPressMotionReleaseWithinTheDesktop) {
    const UInputEventStream stream(QSizeF(2880, 900));
    const std::vector<Event> expected = {
        {EV_ABS, ABS_X, 10},   {EV_ABS, ABS_Y, 20},   {EV_KEY, BTN_LEFT, 1},   {EV_SYN, SYN_REPORT, 0},
        {EV_ABS, ABS_X, 2879}, {EV_ABS, ABS_Y, 0},    {EV_SYN, SYN_REPORT, 0}, {EV_ABS, ABS_X, 2879},
        {EV_ABS, ABS_Y, 899},  {EV_KEY, BTN_LEFT, 0}, {EV_SYN, SYN_REPORT, 0},
    };
    EXPECT_EQ(captured(stream, {{SLMouseEvent::LeftMouseDown, QPointF(10, 20), 0},
                                {SLMouseEvent::LeftMouseDragged, QPointF(2880, -5), 0},
                                {SLMouseEvent::LeftMouseUp, QPointF(3000, 900), 0}}),
              expected);
    EXPECT_EQ(stream.eventsForWarp(QPointF(5, 6)),
              (std::vector<Event>{{EV_ABS, ABS_X, 5}, {EV_ABS, ABS_Y, 6}, {EV_SYN, SYN_REPORT, 0}}));
}

TEST(UInputEventStream, FailedWriteIsReported) {
    EXPECT_FALSE(UInputEventStream::write(-1, {{EV_SYN, SYN_REPORT, 0}}));
}
