#include "ScenarioPlayer.h"

#include <charconv>
#include <map>
#include <sstream>
#include <vector>

using namespace SLVirtualReceiver;
using namespace std::chrono_literals;

namespace {
constexpr auto kConnectTimeout = 5s;

std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> result;
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

// Commands that send one fixed report.
struct FixedReport {
    ReportType type;
    uint8_t code;
};
const std::map<std::string, FixedReport> kFixedReports = {
    {"pair", {ReceiverStatus, Paired}},  {"pointer down", {Button, PointerDown}},
    {"pointer up", {Button, PointerUp}}, {"hot short", {Button, HotShort}},
    {"hot hold", {Button, HotHold}},     {"hot release", {Button, HotRelease}},
};

// A whole decimal number within [low, high].
bool number(const std::string& text, long low, long high, long& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= low && value <= high;
}
} // namespace

ScenarioPlayer::ScenarioPlayer(VirtualPresenter& presenter, std::FILE* out, std::FILE* errors)
    : presenter_(presenter), out_(out), errors_(errors) {}

int ScenarioPlayer::playAll(std::FILE* in) {
    int failures = 0;
    int lineNumber = 0;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, in) != nullptr)
        failures += play(buffer, ++lineNumber) ? 0 : 1;
    return failures;
}

bool ScenarioPlayer::fail(int lineNumber, const std::string& message) {
    std::fprintf(errors_, "virtual-presenter: line %d: %s\n", lineNumber, message.c_str());
    return false;
}

bool ScenarioPlayer::sendReport(const Report& report, int lineNumber) {
    if (!presenter_.connected() && !presenter_.waitForConnection(kConnectTimeout))
        return fail(lineNumber,
                    "no app is connected to the receiver (is it plugged and is Stagelume running?)");
    if (!presenter_.send(report))
        return fail(lineNumber, "the report could not be sent");
    presenter_.pump(0ms);
    return true;
}

bool ScenarioPlayer::play(const std::string& line, int lineNumber) {
    const std::vector<std::string> w = words(line);
    if (w.empty())
        return true;
    if (w.size() > 2)
        return fail(lineNumber, "too many words in '" + w[0] + "'");
    const std::string phrase = w.size() == 2 ? w[0] + " " + w[1] : w[0];
    const std::string argument = w.size() == 2 ? w[1] : "";
    if (auto fixed = kFixedReports.find(phrase); fixed != kFixedReports.end())
        return sendReport(makeReport(fixed->second.type, identity_, fixed->second.code), lineNumber);
    if (phrase == "plug")
        return plug(lineNumber);
    if (phrase == "unplug") {
        presenter_.unplug();
        return true;
    }
    if (phrase == "mode")
        return printMode();
    if (w[0] == "battery")
        return battery(argument, lineNumber);
    if (w[0] == "firmware")
        return firmware(argument, lineNumber);
    if (w[0] == "identity")
        return identity(argument, lineNumber);
    if (w[0] == "wait")
        return wait(argument, lineNumber);
    return fail(lineNumber, "unknown command '" + phrase + "'");
}

bool ScenarioPlayer::plug(int lineNumber) {
    if (!presenter_.plug())
        return fail(lineNumber, "cannot plug the receiver in");
    const int before = presenter_.modeReportsReceived();
    if (!presenter_.waitForModeReports(before + 1, kConnectTimeout))
        std::fprintf(errors_, "virtual-presenter: line %d: plugged, but no app announced it yet\n",
                     lineNumber);
    return true;
}

bool ScenarioPlayer::battery(const std::string& argument, int lineNumber) {
    long level = 0;
    if (!number(argument, 0, 255, level))
        return fail(lineNumber, "battery wants a level 0..255, not '" + argument + "'");
    return sendReport(makeBatteryReport(identity_, static_cast<uint8_t>(level)), lineNumber);
}

bool ScenarioPlayer::firmware(const std::string& argument, int lineNumber) {
    if (argument.size() != 8)
        return fail(lineNumber, "firmware wants exactly eight characters, not '" + argument + "'");
    return sendReport(makeFirmwareReport(identity_, argument), lineNumber);
}

bool ScenarioPlayer::identity(const std::string& argument, int lineNumber) {
    long value = 0;
    if (!number(argument, 0, 255, value))
        return fail(lineNumber, "identity wants a byte 0..255, not '" + argument + "'");
    identity_ = static_cast<uint8_t>(value);
    return sendReport(makeReport(ReceiverStatus, identity_, Identity), lineNumber);
}

bool ScenarioPlayer::wait(const std::string& argument, int lineNumber) {
    long milliseconds = 0;
    const bool valid = argument.size() > 2 && argument.compare(argument.size() - 2, 2, "ms") == 0 &&
                       number(argument.substr(0, argument.size() - 2), 0, 3600000, milliseconds);
    if (!valid)
        return fail(lineNumber, "wait wants a duration like 250ms, not '" + argument + "'");
    presenter_.pump(std::chrono::milliseconds(milliseconds));
    return true;
}

bool ScenarioPlayer::printMode() {
    presenter_.pump(0ms);
    std::fprintf(out_, "mode %d\n", presenter_.lastModeByte());
    std::fflush(out_);
    return true;
}
