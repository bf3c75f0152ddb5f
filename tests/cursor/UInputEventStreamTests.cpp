#include "platform/uinput/UInputCursorInjector.h"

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

TEST(UInputEventStream, PositionsCountFromTheDesktopsTopLeft) {
    // A screen left of and one above the origin, as a compositor may lay them out.
    const UInputEventStream stream(QRectF(-1920, -120, 3840, 1200));
    const std::vector<std::pair<QPointF, std::pair<int32_t, int32_t>>> cases = {
        {{-1920, -120}, {0, 0}},
        {{0, 0}, {1920, 120}},
        {{1919.6, 1079}, {3839, 1199}},
        {{5000, -500}, {3839, 0}},
    };
    for (const auto& [position, axes] : cases) {
        EXPECT_EQ(stream.eventsForWarp(position),
                  (std::vector<Event>{
                      {EV_ABS, ABS_X, axes.first}, {EV_ABS, ABS_Y, axes.second}, {EV_SYN, SYN_REPORT, 0}}));
    }
}

namespace {

// Devices made on pipes: what each was made for and what it was given.
struct PipeDevices {
    struct Made {
        QRectF desktop;
        int32_t maximumX, maximumY;
        int readEnd;
    };
    std::vector<Made> made;
    std::vector<int> closed;

    UInputCursorInjector::Device device() {
        return {[this](const UInputEventStream& stream) {
                    int fds[2];
                    EXPECT_EQ(pipe(fds), 0);
                    made.push_back({stream.desktop(), stream.maximumX(), stream.maximumY(), fds[0]});
                    return fds[1];
                },
                [this](int fd) {
                    closed.push_back(fd);
                    close(fd);
                }};
    }
    static std::vector<Event> read(int fd) {
        std::vector<Event> events;
        input_event record{};
        while (::read(fd, &record, sizeof record) == static_cast<ssize_t>(sizeof record))
            events.push_back({record.type, record.code, record.value});
        close(fd);
        return events;
    }
};

} // namespace

TEST(UInputCursorInjector, FollowsTheDesktopAsItChanges) {
    PipeDevices devices;
    QRectF desktop; // no screen yet
    auto injector = UInputCursorInjector::create([&] { return desktop; }, devices.device());
    ASSERT_NE(injector, nullptr);
    ASSERT_EQ(devices.made.size(), 1u);

    desktop = QRectF(0, 0, 2880, 900);
    injector->warp(QPointF(2000, 450));
    injector->post({SLMouseEvent::LeftMouseDown, QPointF(2000, 450), 0});
    ASSERT_EQ(devices.made.size(), 2u) << "made again once the screens are there";
    EXPECT_EQ(devices.made[1].maximumX, 2879);
    EXPECT_EQ(devices.made[1].maximumY, 899);

    desktop = QRectF(-1440, 0, 2880, 900);
    injector->warp(QPointF(0, 10));
    ASSERT_EQ(devices.made.size(), 3u);
    EXPECT_EQ(devices.made[2].desktop, desktop);
    injector.reset();
    EXPECT_EQ(devices.closed.size(), 3u);

    EXPECT_TRUE(PipeDevices::read(devices.made[0].readEnd).empty());
    EXPECT_EQ(PipeDevices::read(devices.made[1].readEnd), (std::vector<Event>{{EV_ABS, ABS_X, 2000},
                                                                              {EV_ABS, ABS_Y, 450},
                                                                              {EV_SYN, SYN_REPORT, 0},
                                                                              {EV_ABS, ABS_X, 2000},
                                                                              {EV_ABS, ABS_Y, 450},
                                                                              {EV_KEY, BTN_LEFT, 1},
                                                                              {EV_SYN, SYN_REPORT, 0}}));
    EXPECT_EQ(PipeDevices::read(devices.made[2].readEnd),
              (std::vector<Event>{{EV_ABS, ABS_X, 1440}, {EV_ABS, ABS_Y, 10}, {EV_SYN, SYN_REPORT, 0}}));
}

TEST(UInputCursorInjector, AFailedRemakeIsTriedAgainOnlyForAnotherDesktop) {
    PipeDevices devices;
    UInputCursorInjector::Device device = devices.device();
    int refused = 0;
    const QRectF unusable(0, 0, 1, 1);
    const auto open = device.open;
    device.open = [&](const UInputEventStream& stream) {
        return stream.desktop() == unusable ? (++refused, -1) : open(stream);
    };
    QRectF desktop(0, 0, 1440, 900);
    auto injector = UInputCursorInjector::create([&] { return desktop; }, device);
    ASSERT_NE(injector, nullptr);
    desktop = unusable;
    for (int i = 0; i < 3; ++i)
        injector->warp(QPointF(0, 0));
    EXPECT_EQ(refused, 1);
    desktop = QRectF(0, 0, 2880, 900);
    injector->warp(QPointF(2000, 5));
    ASSERT_EQ(devices.made.size(), 2u);
    injector.reset();
    EXPECT_EQ(PipeDevices::read(devices.made[1].readEnd),
              (std::vector<Event>{{EV_ABS, ABS_X, 2000}, {EV_ABS, ABS_Y, 5}, {EV_SYN, SYN_REPORT, 0}}));
    PipeDevices::read(devices.made[0].readEnd);
}

TEST(UInputCursorInjector, NoDeviceNoInjector) {
    EXPECT_EQ(UInputCursorInjector::create([] { return QRectF(0, 0, 100, 100); },
                                           {[](const UInputEventStream&) { return -1; }, [](int) {}}),
              nullptr);
}
