#pragma once

#include "platform/hid/HidBackend.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The USB ids of the presenter's receiver, used for matching only. Built in is one pair under the
// open-hardware vendor id 0x1209 (our own choice, not registered); a remote whose receiver shows
// other ids is named in the file "ReceiverIDs.txt" of the documents folder: one pair a line,
// "vendor:product" in hex as lsusb prints them ("1209:5a5d"), "#" starts a comment. The file
// replaces the built-in pair; a malformed file is refused with an Alert and the built-in pair
// kept. `stagelume --print-udev-rule` prints the rule that lets desktop users open them.
constexpr int32_t kSLReceiverVendorId = 0x1209;
constexpr int32_t kSLReceiverProductId = 0x5A5D;

class SLReceiverIds {
  public:
    static constexpr const char* kFileName = "ReceiverIDs.txt";
    static constexpr const char* kUdevRuleName = "70-stagelume-receiver.rules";

    static std::vector<UsbId> builtIn() { return {{kSLReceiverVendorId, kSLReceiverProductId}}; }
    // The pairs of a file's text; nothing, and the reason in error, when a line is malformed.
    // A file without pairs gives the built-in one.
    static std::optional<std::vector<UsbId>> parse(const QByteArray& text, QString& error);
    // The configured pairs from the documents folder; a refusal is told in error (and the
    // built-in pair is answered). Main thread.
    static std::vector<UsbId> read(QString& error);
    // As read(), the refusal logged at Alert. Main thread, before the input threads start.
    static std::vector<UsbId> load();
    // Where the install put the udev rule for the built-in pair, next to this program (bin/ and
    // lib/udev/rules.d/ under one prefix); nothing for a program that was not installed.
    static std::optional<std::string> installedUdevRule();
    // The udev rule giving the user at the desktop access to receivers with these ids, with a
    // header that says where it goes and, when one is installed, what the package's rule covers.
    static std::string udevRule(const std::vector<UsbId>& ids, const std::optional<std::string>& installed);
    // The same, for the rule this program's install put in place.
    static std::string udevRule(const std::vector<UsbId>& ids);
};
