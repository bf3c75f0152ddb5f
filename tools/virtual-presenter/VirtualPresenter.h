#pragma once

#include "platform/hid/VirtualReceiverProtocol.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// A presenter with its receiver, seen by the app as a receiver plugged into USB (see
// VirtualReceiverProtocol.h). Single-threaded: the owner calls pump() (or a waiting call) to
// accept the app's connection and to take in its output reports.
class VirtualPresenter {
  public:
    using Ms = std::chrono::milliseconds;

    // name: the socket's file name without suffix, unique in the folder.
    VirtualPresenter(std::string directory, std::string name);
    ~VirtualPresenter();
    VirtualPresenter(const VirtualPresenter&) = delete;
    VirtualPresenter& operator=(const VirtualPresenter&) = delete;

    // Puts the receiver's socket in place. False (with a message on stderr) when it cannot.
    bool plug();
    // Closes the app's connection and removes the socket.
    void unplug();
    bool plugged() const { return listener_ >= 0; }
    bool connected() const { return connection_ >= 0; }

    // Accepts and reads output reports for up to timeout; returns early once done() holds.
    template <typename Done> bool pumpUntil(Ms timeout, Done done);
    void pump(Ms duration);
    bool waitForConnection(Ms timeout);
    // Waits until at least count receiver mode reports have arrived in total.
    bool waitForModeReports(int count, Ms timeout);

    // Sends one input report; false when no app is connected or the write fails.
    bool send(const uint8_t* bytes, size_t length);
    bool send(const SLVirtualReceiver::Report& report) { return send(report.data(), report.size()); }

    // Byte 8 of the last receiver mode report (1: button mode off), -1 before the first.
    int lastModeByte() const { return lastModeByte_; }
    int modeReportsReceived() const { return modeReports_; }
    // The last output report as the device saw it, after its report id.
    const std::vector<uint8_t>& lastOutputReport() const { return lastOutputReport_; }
    int descriptor() const { return connection_; }

  private:
    // One poll() round of at most timeout; false when nothing is watched.
    bool pumpOnce(Ms timeout);
    void readOutputReports();
    void dropConnection();

    std::string directory_;
    std::string socketPath_;
    int listener_ = -1;
    int connection_ = -1;
    int lastModeByte_ = -1;
    int modeReports_ = 0;
    std::vector<uint8_t> lastOutputReport_;
};

template <typename Done> bool VirtualPresenter::pumpUntil(Ms timeout, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        const auto left = std::chrono::duration_cast<Ms>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pumpOnce(left);
    }
    return true;
}
