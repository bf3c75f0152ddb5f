// The app's reading of a virtual receiver's messages, on arbitrary messages: the receiver side of
// a socket pair sends them, the HID manager reads them as it reads a connected virtual receiver,
// and every message up to the first empty one (which reads as the end of the connection) must
// come out as one report record with the message's bytes.
#include "input/SLHidManager.h"
#include "platform/hid/VirtualReceiverProtocol.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// One interface whose descriptor is the app's end of a socket pair.
class SocketPairBackend final : public HidBackend {
  public:
    explicit SocketPairBackend(int fd) : fd_(fd) {}
    bool start(const std::vector<UsbId>&) override { return true; }
    int changeDescriptor() const override { return -1; }
    std::vector<Change> takeChanges() override {
        if (taken_)
            return {};
        taken_ = true;
        return {{Change::Added, "fuzz"}};
    }
    int open(const std::string&) override { return fd_; }
    const char* name() const override { return "fuzz"; }

  private:
    int fd_;
    bool taken_ = false;
};

// Every record in the queue, as report bytes 0..18.
std::vector<std::vector<uint8_t>> takeRecords(SLReportQueue& queue) {
    std::vector<std::vector<uint8_t>> records;
    while (queue.size() > 0) {
        const auto record = queue.popFront();
        std::vector<uint8_t> bytes{record->byte0, record->type, record->identity};
        for (uint16_t word : record->w) {
            bytes.push_back(static_cast<uint8_t>(word & 0xFF));
            bytes.push_back(static_cast<uint8_t>(word >> 8));
        }
        records.push_back(bytes);
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int pair[2];
    check(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) == 0);
    SLReportQueue queue;
    queue.initialise();
    SLInputState state;
    std::vector<std::unique_ptr<HidBackend>> backends;
    backends.push_back(std::make_unique<SocketPairBackend>(pair[0]));
    SLHidManager hid(std::move(backends), queue, state);
    check(hid.openReceiverMatching({}, 0, 0));
    check(hid.countReceivers() == 1);

    std::vector<std::vector<uint8_t>> sent;
    bool ended = false;
    uint8_t buffer[SLHidAccess::kReceiveLength];
    for (size_t at = 0; at < size && sent.size() < 256;) {
        // A length byte (0..80: longer than the manager's 64-byte buffer too), then the message.
        const size_t length = std::min<size_t>(data[at] % 81, size - at - 1);
        ++at;
        check(::send(pair[1], data + at, length, MSG_NOSIGNAL) == static_cast<ssize_t>(length));
        if (length == 0) {
            ended = true;
            break;
        }
        std::vector<uint8_t> report(19, 0);
        std::memcpy(report.data(), data + at, std::min<size_t>(length, 19));
        sent.push_back(report);
        at += length;
        if (sent.size() % 16 == 0)
            check(hid.receiveRawReport(0, buffer, sizeof buffer, 0).outcome == SLRawReceive::Outcome::Report);
    }
    // Reading until nothing is pending empties the socket into the queue.
    while (hid.receiveRawReport(0, buffer, sizeof buffer, 0).outcome == SLRawReceive::Outcome::Report) {
    }
    check(hid.pendingRawReports(0) <= SLHidManager::kMaxPendingRawReports);
    check(takeRecords(queue) == sent);
    check(hid.countReceivers() == (ended ? 0 : 1));
    check(state.removalFlag.load() ==
          (ended ? SLInputState::Removal::Removed : SLInputState::Removal::NoneYet));
    ::close(pair[1]);
    return 0;
}
