#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A USB device's vendor and product ids.
struct UsbId {
    int32_t vendorId = 0;
    int32_t productId = 0;
    bool operator==(const UsbId&) const = default;
};

// One way receivers reach the app: finding their HID interfaces, watching for plug and unplug,
// and opening an interface. What happens on an opened interface is the same for every backend:
// a non-blocking descriptor where each read() yields one input report and each write() sends one
// output report with the hidraw report-id convention (a report id byte, 0, before the report).
// Receiver input thread only.
class HidBackend {
  public:
    struct Change {
        enum Kind { Added, Removed };
        Kind kind;
        std::string path; // unique within the backend
        // The receiver the interface belongs to: its interfaces share it. Known for Added only.
        std::string receiver = {};
    };
    // What open() answers for an interface that does not answer now: try again later.
    static constexpr int kNotAnswering = -2;

    virtual ~HidBackend() = default;

    // Starts watching for interfaces of devices with any of these ids (an id of 0 or below, or no
    // ids at all: any). False when watching cannot start; a later call may try again.
    virtual bool start(const std::vector<UsbId>& ids) = 0;
    // Readable when changes are waiting; -1 when the backend has none to offer.
    virtual int changeDescriptor() const = 0;
    // The interfaces present at start (as Added), then every change since the last call.
    virtual std::vector<Change> takeChanges() = 0;
    // A non-blocking read-write descriptor for the interface (the caller closes it), -1 when it
    // cannot be opened, or kNotAnswering. Never blocks for long.
    virtual int open(const std::string& path) = 0;
    // For log lines.
    virtual const char* name() const = 0;
};
