#include "platform/hid/UdevHidBackend.h"

#include "log/UTLog.h"

#include <fcntl.h>
#include <libudev.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The USB device a hidraw node belongs to: the receiver, shared by all its interfaces.
std::string receiverOf(udev_device* hidraw) {
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_device");
    const char* path = udev_device_get_syspath(usb != nullptr ? usb : hidraw);
    return path != nullptr ? path : "";
}

// True when the hidraw node sits on a USB device with one of these ids (0 or below: any).
bool matches(udev_device* hidraw, const std::vector<UsbId>& ids) {
    if (ids.empty())
        return true;
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_device");
    const char* vendor = usb != nullptr ? udev_device_get_sysattr_value(usb, "idVendor") : nullptr;
    const char* product = usb != nullptr ? udev_device_get_sysattr_value(usb, "idProduct") : nullptr;
    for (const UsbId& id : ids) {
        if (id.vendorId <= 0 && id.productId <= 0)
            return true;
        if (vendor == nullptr || product == nullptr)
            continue;
        const bool vendorOk = id.vendorId <= 0 || std::strtol(vendor, nullptr, 16) == id.vendorId;
        const bool productOk = id.productId <= 0 || std::strtol(product, nullptr, 16) == id.productId;
        if (vendorOk && productOk)
            return true;
    }
    return false;
}

} // namespace

UdevHidBackend::~UdevHidBackend() {
    stop();
}

void UdevHidBackend::stop() {
    if (monitor_ != nullptr)
        udev_monitor_unref(monitor_);
    if (udev_ != nullptr)
        udev_unref(udev_);
    monitor_ = nullptr;
    udev_ = nullptr;
}

bool UdevHidBackend::start(const std::vector<UsbId>& ids) {
    stop();
    ids_ = ids;
    udev_ = udev_new();
    if (udev_ == nullptr) {
        UTLogWarn("udev is not available");
        return false;
    }
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        // Without a monitor the receivers present now still work; plugging in needs a restart.
        UTLogWarn("udev monitor unavailable: receivers plugged in later are not seen");
        if (monitor_ != nullptr)
            udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }
    enumeratePresent();
    return true;
}

void UdevHidBackend::enumeratePresent() {
    udev_enumerate* enumerate = udev_enumerate_new(udev_);
    if (enumerate == nullptr)
        return;
    udev_enumerate_add_match_subsystem(enumerate, "hidraw");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
        udev_device* device = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
        if (device == nullptr)
            continue;
        const char* node = udev_device_get_devnode(device);
        if (node != nullptr && matches(device, ids_))
            pending_.push_back({Change::Added, node, receiverOf(device)});
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
}

int UdevHidBackend::changeDescriptor() const {
    return monitor_ != nullptr ? udev_monitor_get_fd(monitor_) : -1;
}

std::vector<HidBackend::Change> UdevHidBackend::takeChanges() {
    while (monitor_ != nullptr) {
        udev_device* device = udev_monitor_receive_device(monitor_);
        if (device == nullptr)
            break;
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        if (action != nullptr && node != nullptr) {
            if (std::strcmp(action, "add") == 0 && matches(device, ids_))
                pending_.push_back({Change::Added, node, receiverOf(device)});
            else if (std::strcmp(action, "remove") == 0)
                pending_.push_back({Change::Removed, node}); // unknown nodes are ignored upstream
        }
        udev_device_unref(device);
    }
    return std::exchange(pending_, {});
}

int UdevHidBackend::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    const int error = errno;
    // Without the udev rule a desktop user may not open the receiver: the one case worth telling.
    if (error == EACCES || error == EPERM)
        UTLogAlert("Cannot open the receiver at %@ (%@): install the udev rule that "
                   "\"stagelume --print-udev-rule\" prints and plug the receiver in again",
                   path, std::string(std::strerror(error)));
    else
        UTLogWarn("Cannot open receiver interface %@: %@", path, std::string(std::strerror(error)));
    return fd;
}
