#include "ScenarioPlayer.h"

#include <charconv>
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
    const std::string& command = w[0];
    const std::string argument = w.size() > 1 ? w[1] : "";
    if (w.size() > 2)
        return fail(lineNumber, "too many words in '" + command + "'");
    long value = 0;
    if (command == "plug" && w.size() == 1) {
        if (!presenter_.plug())
            return fail(lineNumber, "cannot plug the receiver in");
        const int before = presenter_.modeReportsReceived();
        if (!presenter_.waitForModeReports(before + 1, kConnectTimeout))
            std::fprintf(errors_, "virtual-presenter: line %d: plugged, but no app announced it yet\n",
                         lineNumber);
        return true;
    }
    if (command == "unplug" && w.size() == 1) {
        presenter_.unplug();
        return true;
    }
    if (command == "pair" && w.size() == 1)
        return sendReport(makeReport(ReceiverStatus, identity_, Paired), lineNumber);
    if (command == "battery") {
        if (!number(argument, 0, 255, value))
            return fail(lineNumber, "battery wants a level 0..255, not '" + argument + "'");
        return sendReport(makeBatteryReport(identity_, static_cast<uint8_t>(value)), lineNumber);
    }
    if (command == "firmware") {
        if (argument.size() != 8)
            return fail(lineNumber, "firmware wants exactly eight characters, not '" + argument + "'");
        return sendReport(makeFirmwareReport(identity_, argument), lineNumber);
    }
    if (command == "identity") {
        if (!number(argument, 0, 255, value))
            return fail(lineNumber, "identity wants a byte 0..255, not '" + argument + "'");
        identity_ = static_cast<uint8_t>(value);
        return sendReport(makeReport(ReceiverStatus, identity_, Identity), lineNumber);
    }
    if (command == "pointer" && (argument == "down" || argument == "up"))
        return sendReport(makeReport(Button, identity_, argument == "down" ? PointerDown : PointerUp),
                          lineNumber);
    if (command == "hot" && (argument == "short" || argument == "hold" || argument == "release")) {
        const ButtonCode code = argument == "short" ? HotShort : argument == "hold" ? HotHold : HotRelease;
        return sendReport(makeReport(Button, identity_, code), lineNumber);
    }
    if (command == "wait") {
        if (argument.size() < 3 || argument.substr(argument.size() - 2) != "ms" ||
            !number(argument.substr(0, argument.size() - 2), 0, 3600000, value))
            return fail(lineNumber, "wait wants a duration like 250ms, not '" + argument + "'");
        presenter_.pump(std::chrono::milliseconds(value));
        return true;
    }
    if (command == "mode" && w.size() == 1) {
        presenter_.pump(0ms);
        std::fprintf(out_, "mode %d\n", presenter_.lastModeByte());
        std::fflush(out_);
        return true;
    }
    return fail(lineNumber, "unknown command '" + line.substr(0, line.find_last_not_of("\r\n") + 1) + "'");
}
