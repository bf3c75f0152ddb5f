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

    bool start(const std::vector<UsbId>& ids) override;
    int changeDescriptor() const override;
    std::vector<Change> takeChanges() override;
    int open(const std::string& path) override;
    const char* name() const override { return "hidraw"; }

  private:
    void enumeratePresent();
    void stop();

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::vector<UsbId> ids_;
    std::vector<Change> pending_;
};
