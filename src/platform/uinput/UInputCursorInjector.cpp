#include "platform/uinput/UInputCursorInjector.h"

#include "log/UTLog.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

int32_t axis(double value, int32_t maximum) {
    return std::clamp(static_cast<int32_t>(std::lround(value)), 0, maximum);
}

bool setUpDevice(int fd, int32_t maxX, int32_t maxY) {
    if (ioctl(fd, UI_SET_EVBIT, EV_KEY) < 0 || ioctl(fd, UI_SET_KEYBIT, BTN_LEFT) < 0 ||
        ioctl(fd, UI_SET_EVBIT, EV_ABS) < 0 || ioctl(fd, UI_SET_ABSBIT, ABS_X) < 0 ||
        ioctl(fd, UI_SET_ABSBIT, ABS_Y) < 0 || ioctl(fd, UI_SET_PROPBIT, INPUT_PROP_POINTER) < 0)
        return false;
    for (auto [code, maximum] : {std::pair{ABS_X, maxX}, std::pair{ABS_Y, maxY}}) {
        uinput_abs_setup abs{};
        abs.code = static_cast<uint16_t>(code);
        abs.absinfo.minimum = 0;
        abs.absinfo.maximum = maximum;
        if (ioctl(fd, UI_ABS_SETUP, &abs) < 0)
            return false;
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    std::strncpy(setup.name, "Stagelume pointer", UINPUT_MAX_NAME_SIZE - 1);
    return ioctl(fd, UI_DEV_SETUP, &setup) >= 0 && ioctl(fd, UI_DEV_CREATE) >= 0;
}

int openDevice(const UInputEventStream& stream) {
    const int fd = ::open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (!setUpDevice(fd, stream.maximumX(), stream.maximumY())) {
        UTLogWarn("Failed to create the uinput pointer device");
        ::close(fd);
        return -1;
    }
    return fd;
}

void closeDevice(int fd) {
    ioctl(fd, UI_DEV_DESTROY);
    ::close(fd);
}

} // namespace

int32_t UInputEventStream::maximumX() const {
    return std::max(0, static_cast<int32_t>(std::ceil(desktop_.width())) - 1);
}

int32_t UInputEventStream::maximumY() const {
    return std::max(0, static_cast<int32_t>(std::ceil(desktop_.height())) - 1);
}

std::vector<UInputEventStream::Event> UInputEventStream::motion(QPointF position) const {
    const QPointF p = position - desktop_.topLeft();
    return {{EV_ABS, ABS_X, axis(p.x(), maximumX())}, {EV_ABS, ABS_Y, axis(p.y(), maximumY())}};
}

std::vector<UInputEventStream::Event> UInputEventStream::eventsForWarp(QPointF position) const {
    std::vector<Event> events = motion(position);
    events.push_back({EV_SYN, SYN_REPORT, 0});
    return events;
}

std::vector<UInputEventStream::Event> UInputEventStream::eventsFor(const SLMouseEvent& event) const {
    std::vector<Event> events = motion(event.position);
    if (event.type == SLMouseEvent::LeftMouseDown || event.type == SLMouseEvent::LeftMouseUp)
        events.push_back({EV_KEY, BTN_LEFT, event.type == SLMouseEvent::LeftMouseDown ? 1 : 0});
    events.push_back({EV_SYN, SYN_REPORT, 0});
    return events;
}

bool UInputEventStream::write(int fd, const std::vector<Event>& events) {
    std::vector<input_event> records(events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        records[i] = input_event{};
        records[i].type = events[i].type;
        records[i].code = events[i].code;
        records[i].value = events[i].value;
    }
    const auto bytes = static_cast<ssize_t>(records.size() * sizeof(input_event));
    return ::write(fd, records.data(), static_cast<size_t>(bytes)) == bytes;
}

std::unique_ptr<UInputCursorInjector> UInputCursorInjector::create(DesktopGeometry desktop) {
    return create(std::move(desktop), Device{openDevice, closeDevice});
}

std::unique_ptr<UInputCursorInjector> UInputCursorInjector::create(DesktopGeometry desktop, Device device) {
    std::unique_ptr<UInputCursorInjector> injector(
        new UInputCursorInjector(std::move(desktop), std::move(device)));
    return injector->followDesktop() ? std::move(injector) : nullptr;
}

UInputCursorInjector::UInputCursorInjector(DesktopGeometry desktop, Device device)
    : desktop_(std::move(desktop)), device_(std::move(device)) {}

UInputCursorInjector::~UInputCursorInjector() {
    if (fd_ >= 0)
        device_.close(fd_);
}

bool UInputCursorInjector::followDesktop() {
    const QRectF desktop = desktop_();
    // A device that could not be made for this desktop is tried again only for another one.
    if (tried_ && desktop == stream_.desktop())
        return fd_ >= 0;
    if (fd_ >= 0)
        device_.close(fd_);
    stream_ = UInputEventStream(desktop);
    fd_ = device_.open(stream_);
    tried_ = true;
    if (fd_ < 0)
        UTLogWarn("No uinput pointer device for the changed desktop");
    return fd_ >= 0;
}

void UInputCursorInjector::warp(QPointF position) {
    if (followDesktop())
        UInputEventStream::write(fd_, stream_.eventsForWarp(position));
}

void UInputCursorInjector::post(const SLMouseEvent& event) {
    if (followDesktop())
        UInputEventStream::write(fd_, stream_.eventsFor(event));
}
