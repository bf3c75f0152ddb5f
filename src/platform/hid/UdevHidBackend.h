#pragma once

#include "platform/hid/HidBackend.h"

struct udev;
struct udev_monitor;

// Receivers on USB: the hidraw nodes whose USB device has the receiver's ids, found with libudev
// and watched with a udev monitor.
class UdevHidBackend final : public HidBackend {
  public:
    UdevHidBackend() = default;
    ~UdevHidBackend() override;
    UdevHidBackend(const UdevHidBackend&) = delete;
    UdevHidBackend& operator=(const UdevHidBackend&) = delete;

    bool start(int32_t vendorId, int32_t productId) override;
    int changeDescriptor() const override;
    std::vector<Change> takeChanges() override;
    int open(const std::string& path) override;
    const char* name() const override { return "hidraw"; }

  private:
    void enumeratePresent();
    void stop();

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    int32_t vendorId_ = 0;
    int32_t productId_ = 0;
    std::vector<Change> pending_;
};
