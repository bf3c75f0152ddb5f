// The udev backend on a mocked sysfs and /dev (umockdev): the test program runs with umockdev's
// preload library, which points libudev, sysfs and the device nodes at the test bed.
#include "input/SLHidManager.h"
#include "platform/hid/UdevHidBackend.h"

#include <poll.h>
#include <umockdev.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A test bed of USB devices with hidraw interfaces.
class UdevTestbed {
  public:
    UdevTestbed() : testbed_(umockdev_testbed_new()) {}
    ~UdevTestbed() { g_object_unref(testbed_); }
    UdevTestbed(const UdevTestbed&) = delete;
    UdevTestbed& operator=(const UdevTestbed&) = delete;

    // A USB device with these ids; its sysfs path.
    std::string addUsbDevice(const std::string& name, const std::string& vendor, const std::string& product) {
        const std::string path = "/devices/pci0000:00/usb1/" + name;
        add("P: " + path + "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nA: idVendor=" + vendor +
            "\nA: idProduct=" + product + "\n");
        return "/sys" + path;
    }
    // A hidraw interface of that device, with its node /dev/<name>; its sysfs path. The node is
    // a terminal whose other side deviceSide() gives.
    std::string addHidraw(const std::string& usbDevice, const std::string& name) {
        const std::string path = usbDevice.substr(4) + "/" + name + ":1.0/hidraw/" + name;
        add("P: " + path + "\nN: " + name + "\nE: SUBSYSTEM=hidraw\nE: DEVNAME=/dev/" + name +
            "\nA: dev=243:" + std::to_string(minor_++) + "\n");
        return "/sys" + path;
    }
    void uevent(const std::string& path, const char* action) {
        umockdev_testbed_uevent(testbed_, path.c_str(), action);
    }
    void remove(const std::string& path) {
        uevent(path, "remove");
        umockdev_testbed_remove_device(testbed_, path.c_str());
    }
    // The device's side of a node: what is written here the app reads from the node, and what the
    // app writes to the node can be read here.
    int deviceSide(const char* node) { return umockdev_testbed_get_dev_fd(testbed_, node); }

  private:
    void add(const std::string& record) {
        GError* error = nullptr;
        if (!umockdev_testbed_add_from_string(testbed_, record.c_str(), &error)) {
            ADD_FAILURE() << (error != nullptr ? error->message : "cannot add") << "\n" << record;
            g_clear_error(&error);
        }
    }
    UMockdevTestbed* testbed_;
    int minor_ = 0;
};

std::vector<std::string> paths(const std::vector<HidBackend::Change>& changes,
                               HidBackend::Change::Kind kind) {
    std::vector<std::string> found;
    for (const auto& change : changes)
        if (change.kind == kind)
            found.push_back(change.path);
    std::sort(found.begin(), found.end());
    return found;
}

// Waits for the backend's change descriptor, then takes what it has.
std::vector<HidBackend::Change> changesAfterEvent(UdevHidBackend& backend) {
    pollfd readable{backend.changeDescriptor(), POLLIN, 0};
    ::poll(&readable, 1, 2000);
    return backend.takeChanges();
}

const std::vector<UsbId> kReceiver{{0x1209, 0x5A5D}};

} // namespace

TEST(UdevHidBackend, FindsTheHidrawNodesOfReceiversWithTheConfiguredIds) {
    UdevTestbed bed;
    const std::string receiver = bed.addUsbDevice("1-1", "1209", "5a5d");
    bed.addHidraw(receiver, "hidraw0");
    bed.addHidraw(receiver, "hidraw1");
    const std::string mouse = bed.addUsbDevice("1-2", "046d", "c52b");
    bed.addHidraw(mouse, "hidraw2");

    struct Case {
        const char* name;
        std::vector<UsbId> ids;
        std::vector<std::string> nodes;
    };
    const Case cases[] = {
        {"the receiver's two interfaces", kReceiver, {"/dev/hidraw0", "/dev/hidraw1"}},
        {"several configured ids",
         {{0x046D, 0xC52B}, {0x1209, 0x5A5D}},
         {"/dev/hidraw0", "/dev/hidraw1", "/dev/hidraw2"}},
        {"ids nothing has", {{0x1209, 0x0001}}, {}},
    };
    for (const Case& c : cases) {
        UdevHidBackend backend;
        ASSERT_TRUE(backend.start(c.ids)) << c.name;
        const std::vector<HidBackend::Change> changes = backend.takeChanges();
        EXPECT_EQ(paths(changes, HidBackend::Change::Added), c.nodes) << c.name;
        // The interfaces of one USB device are one receiver.
        for (const auto& change : changes)
            EXPECT_EQ(change.receiver, change.path == "/dev/hidraw2" ? mouse : receiver) << c.name;
    }
}

TEST(UdevHidBackend, FollowsPlugAndUnplugThroughUevents) {
    UdevTestbed bed;
    UdevHidBackend backend;
    ASSERT_TRUE(backend.start(kReceiver));
    ASSERT_GE(backend.changeDescriptor(), 0);
    EXPECT_TRUE(backend.takeChanges().empty());

    // Adding a device to the test bed sends its "add" uevent.
    const std::string other = bed.addUsbDevice("1-2", "046d", "c52b");
    bed.addHidraw(other, "hidraw5");
    const std::string receiver = bed.addUsbDevice("1-1", "1209", "5a5d");
    const std::string first = bed.addHidraw(receiver, "hidraw0");
    std::vector<HidBackend::Change> changes = changesAfterEvent(backend);
    EXPECT_EQ(paths(changes, HidBackend::Change::Added), std::vector<std::string>{"/dev/hidraw0"});

    bed.remove(first);
    changes = changesAfterEvent(backend);
    EXPECT_EQ(paths(changes, HidBackend::Change::Removed), std::vector<std::string>{"/dev/hidraw0"});
}

// The receiver thread's operations on real hidraw descriptors of a mocked receiver.
struct UdevManagerRig {
    UdevTestbed bed;
    std::string receiver = bed.addUsbDevice("1-1", "1209", "5a5d");
    std::string first = bed.addHidraw(receiver, "hidraw0");
    std::string second = bed.addHidraw(receiver, "hidraw1");
    SLReportQueue queue;
    SLInputState state;
    std::unique_ptr<SLHidManager> hid;

    UdevManagerRig() {
        queue.initialise();
        std::vector<std::unique_ptr<HidBackend>> backends;
        backends.push_back(std::make_unique<UdevHidBackend>());
        hid = std::make_unique<SLHidManager>(std::move(backends), queue, state);
        EXPECT_TRUE(hid->openReceiverMatching(kReceiver, 0, 0));
    }
    int countUntil(int wanted) {
        int count = -1;
        for (int i = 0; i < 200 && count != wanted; ++i) {
            count = hid->countReceivers();
            if (count != wanted)
                std::this_thread::sleep_for(5ms);
        }
        return count;
    }
};

TEST(UdevHidManager, ReadsReportsAndSendsTheModeReportThroughHidraw) {
    UdevManagerRig rig;
    ASSERT_EQ(rig.hid->countReceivers(), 2);
    const int device = rig.bed.deviceSide("/dev/hidraw0");
    ASSERT_GE(device, 0);

    const uint8_t battery[19] = {0, 8, 1, 186, 0, 57};
    ASSERT_EQ(::write(device, battery, sizeof battery), static_cast<ssize_t>(sizeof battery));
    uint8_t buffer[24] = {};
    EXPECT_EQ(rig.hid->receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::report(19));
    EXPECT_EQ(buffer[5], 57);
    const auto record = rig.queue.popFront();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->type, 8);
    EXPECT_EQ(record->w[1], 57);

    uint8_t mode[32] = {0x55, 0xAA, 0x55, 0xAA, 0xB7, 0x01, 0x02, 0x11, 1};
    EXPECT_EQ(rig.hid->sendOutputReport(0, mode, sizeof mode), 32);
    uint8_t written[64] = {};
    pollfd readable{device, POLLIN, 0};
    ASSERT_EQ(::poll(&readable, 1, 1000), 1);
    // hidraw's convention: the report id (0) first, then the report.
    ASSERT_EQ(::read(device, written, sizeof written), 33);
    EXPECT_EQ(written[0], 0);
    EXPECT_EQ(std::vector<uint8_t>(written + 1, written + 33), std::vector<uint8_t>(mode, mode + 32));
}

TEST(UdevHidManager, OneInterfaceOfSeveralGoingAwayLeavesTheOtherWorking) {
    UdevManagerRig rig;
    ASSERT_EQ(rig.hid->countReceivers(), 2);
    rig.bed.remove(rig.second);
    EXPECT_EQ(rig.countUntil(1), 1);
    EXPECT_EQ(rig.state.removalFlag, SLInputState::Removal::Removed);

    const int device = rig.bed.deviceSide("/dev/hidraw0");
    const uint8_t hotShort[5] = {0, 3, 1, 9, 0};
    ASSERT_EQ(::write(device, hotShort, sizeof hotShort), 5);
    uint8_t buffer[24];
    EXPECT_EQ(rig.hid->receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::report(5));

    rig.bed.remove(rig.first);
    EXPECT_EQ(rig.countUntil(0), 0);
}

TEST(UdevHidManager, UnpluggingWhileWaitingForAReportEndsTheWaitWithMinusOne) {
    UdevManagerRig rig;
    ASSERT_EQ(rig.hid->countReceivers(), 2);
    std::thread unplugger([&] {
        std::this_thread::sleep_for(50ms);
        rig.bed.remove(rig.first);
        rig.bed.remove(rig.second);
    });
    uint8_t buffer[24];
    EXPECT_EQ(rig.hid->receiveRawReport(0, buffer, sizeof buffer, 5000), SLRawReceive::gone());
    unplugger.join();
    EXPECT_EQ(rig.state.removalFlag, SLInputState::Removal::Removed);
    EXPECT_EQ(rig.hid->countReceivers(), 0);
}

// A node that fails to read (the device side hung up, as an unplugged hidraw node answers) is
// an interface gone, even before udev tells.
TEST(UdevHidManager, AReadErrorOnTheNodeEndsTheInterface) {
    UdevManagerRig rig;
    ASSERT_EQ(rig.hid->countReceivers(), 2);
    ::close(rig.bed.deviceSide("/dev/hidraw0"));
    uint8_t buffer[24];
    EXPECT_EQ(rig.hid->receiveRawReport(0, buffer, sizeof buffer, 1000), SLRawReceive::gone());
    EXPECT_EQ(rig.state.removalFlag, SLInputState::Removal::Removed);
    EXPECT_EQ(rig.hid->countReceivers(), 1);
}

// Two remotes: the second receiver waits until the first has gone.
TEST(UdevHidManager, ASecondReceiverWaitsForTheFirstToGo) {
    UdevManagerRig rig;
    const std::string other = rig.bed.addUsbDevice("1-3", "1209", "5a5d");
    rig.bed.addHidraw(other, "hidraw7");
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(rig.hid->countReceivers(), 2);
    rig.bed.remove(rig.first);
    rig.bed.remove(rig.second);
    EXPECT_EQ(rig.countUntil(0), 0);
    EXPECT_EQ(rig.hid->countReceivers(), 1);
}
