#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A virtual receiver: another process that the app treats like a receiver plugged into USB.
//
// Discovery: the process listens on a SOCK_SEQPACKET Unix socket named "<anything>.sock" in the
// virtual receiver folder (SLVirtualReceiverDirectory()); it binds under another name and renames
// the socket into place once it listens. The app watches the folder and connects to each socket
// that appears: one connection is one HID interface. Sockets named "<receiver>@<interface>.sock"
// are interfaces of one receiver; any other name is a receiver of its own. Unplugging is closing
// the connection (and removing the socket file).
//
// Wire: each message is one report, exactly as hidraw would carry it. Receiver to app: one input
// report (report byte 0, type, identity byte, then the sub-code or words). App to receiver: one
// output report write, whose byte 0 is the report id (always 0 here) followed by the report.
namespace SLVirtualReceiver {

constexpr const char* kSocketSuffix = ".sock";
// STAGELUME_RECEIVER_DIR overrides the folder (tests, several app instances).
constexpr const char* kDirectoryVariable = "STAGELUME_RECEIVER_DIR";
// Input reports of the virtual presenter are this long; the app copes with any length.
constexpr size_t kReportLength = 24;
constexpr size_t kMaxMessage = 64;

// The receiver a socket's file name belongs to: the name up to its "@", else up to its suffix.
std::string receiverName(const std::string& socketName);

// $STAGELUME_RECEIVER_DIR, else $XDG_RUNTIME_DIR/stagelume/receivers, else
// /tmp/stagelume-<uid>/receivers.
std::string directory();
// The folder to watch, or nothing: a virtual receiver moves the cursor, clicks and types presenter
// keys, so any program of the user could do so through the app. Only when asked for, with
// --virtual-receivers (asked) or by setting STAGELUME_RECEIVER_DIR.
std::optional<std::string> requestedDirectory(bool asked);
// Creates the folder (and its parents) for this user only. False with errno on failure, and
// with EPERM when the folder, or its parent, is not this user's alone (or a sticky /tmp).
bool ensureDirectory(const std::string& path);

enum ReportType : uint8_t { Motion = 1, Button = 3, ReceiverStatus = 8 };
enum StatusCode : uint8_t { Paired = 177, Identity = 185, Battery = 186, Firmware = 187 };
enum ButtonCode : uint8_t { PointerDown = 4, PointerUp = 5, HotHold = 7, HotRelease = 8, HotShort = 9 };

using Report = std::array<uint8_t, kReportLength>;

// A report of a type with its identity byte; the sub-code is report byte 3 and payload follows
// from report byte 4 on (battery level and firmware text start at byte 5, the second word).
Report makeReport(ReportType type, uint8_t identity, uint8_t subCode,
                  const std::vector<uint8_t>& payload = {});
// A report whose bytes 3..18 are eight little-endian words (w0..w7), as motion samples are.
Report makeWordReport(ReportType type, uint8_t identity, const std::array<uint16_t, 8>& words);
Report makeBatteryReport(uint8_t identity, uint8_t level);
// Exactly eight characters, first in report byte 5.
Report makeFirmwareReport(uint8_t identity, const std::string& eightCharacters);

// What reaches the device from one output-report write: with report id 0 the first byte is not
// sent.
std::vector<uint8_t> outputReportPayload(const uint8_t* written, size_t length);

} // namespace SLVirtualReceiver
