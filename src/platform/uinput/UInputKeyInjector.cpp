#include "platform/uinput/UInputKeyInjector.h"

#include "log/UTLog.h"
#include "platform/core/SLEvdevKeys.h"
#include "platform/uinput/UInputCursorInjector.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>

namespace {

bool setUpKeyboard(int fd) {
    if (ioctl(fd, UI_SET_EVBIT, EV_KEY) < 0)
        return false;
    for (uint16_t code : SLEvdevKeyCodesUsed()) {
        if (ioctl(fd, UI_SET_KEYBIT, code) < 0)
            return false;
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    std::strncpy(setup.name, "Stagelume keyboard", UINPUT_MAX_NAME_SIZE - 1);
    return ioctl(fd, UI_DEV_SETUP, &setup) >= 0 && ioctl(fd, UI_DEV_CREATE) >= 0;
}

} // namespace

std::unique_ptr<UInputKeyInjector> UInputKeyInjector::create() {
    const int fd = ::open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (!setUpKeyboard(fd)) {
        UTLogWarn("Failed to create the uinput keyboard device");
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<UInputKeyInjector>(new UInputKeyInjector(fd));
}

UInputKeyInjector::~UInputKeyInjector() {
    ioctl(fd_, UI_DEV_DESTROY);
    ::close(fd_);
}

bool UInputKeyInjector::sendKey(const std::string& key, const std::vector<std::string>& modifiers) {
    const std::optional<SLEvdevKeyStroke> stroke = SLEvdevKeyStrokeFor(key, modifiers);
    if (!stroke)
        return false;
    // Each press and release is its own report, as a keyboard sends them.
    std::vector<UInputEventStream::Event> events;
    auto add = [&](uint16_t code, int32_t value) {
        events.push_back({EV_KEY, code, value});
        events.push_back({EV_SYN, SYN_REPORT, 0});
    };
    for (uint16_t code : stroke->codes)
        add(code, 1);
    for (auto it = stroke->codes.rbegin(); it != stroke->codes.rend(); ++it)
        add(*it, 0);
    return UInputEventStream::write(fd_, events);
}
