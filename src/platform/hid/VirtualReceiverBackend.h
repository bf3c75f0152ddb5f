#pragma once

#include "platform/hid/HidBackend.h"

#include <string>

// Virtual receivers (see VirtualReceiverProtocol.h): sockets in a folder watched with inotify.
// Opening an interface is connecting to its socket.
class VirtualReceiverBackend final : public HidBackend {
  public:
    explicit VirtualReceiverBackend(std::string directory);
    ~VirtualReceiverBackend() override;
    VirtualReceiverBackend(const VirtualReceiverBackend&) = delete;
    VirtualReceiverBackend& operator=(const VirtualReceiverBackend&) = delete;

    // The ids play no part: whatever listens in the folder is a receiver.
    bool start(const std::vector<UsbId>& ids) override;
    int changeDescriptor() const override { return inotify_; }
    std::vector<Change> takeChanges() override;
    int open(const std::string& path) override;
    const char* name() const override { return "virtual"; }

  private:
    void listPresent();

    std::string directory_;
    int inotify_ = -1;
    std::vector<Change> pending_;
};
