#include "ScenarioPlayer.h"

#include <charconv>
#include <map>
#include <set>
#include <sstream>
#include <thread>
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

const std::set<std::string> kMotionCommands = {"rate", "aim", "roll", "rest", "noise", "bias"};

// A decimal number, fractions allowed, within [low, high].
bool decimal(const std::string& text, double low, double high, double& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= low && value <= high;
}

// "250ms" as seconds.
bool duration(const std::string& text, double& seconds) {
    double milliseconds = 0;
    if (text.size() < 3 || text.compare(text.size() - 2, 2, "ms") != 0 ||
        !decimal(text.substr(0, text.size() - 2), 0, 3600000, milliseconds))
        return false;
    seconds = milliseconds / 1000.0;
    return true;
}

// A whole decimal number within [low, high].
bool number(const std::string& text, long low, long high, long& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= low && value <= high;
}
} // namespace

// The remote's sensor as simulated: a MEMS gyroscope's noise, no bias until asked.
handsim::Settings defaultHand() {
    handsim::Settings settings;
    settings.gyroNoise = 0.002;
    settings.accelNoise = 0.003;
    return settings;
}

ScenarioPlayer::ScenarioPlayer(VirtualPresenter& presenter, std::FILE* out, std::FILE* errors)
    : presenter_(presenter), out_(out), errors_(errors), hand_(defaultHand()) {}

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
    if (kMotionCommands.count(w[0]) != 0)
        return motion(w, lineNumber);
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

bool ScenarioPlayer::motion(const std::vector<std::string>& w, int lineNumber) {
    constexpr double kPerDegree = 3.14159265358979323846 / 180.0;
    const std::string& command = w[0];
    double a = 0, b = 0, c = 0, seconds = 0;
    if (command == "rate") {
        if (w.size() != 2 || !decimal(w[1], 10, 2000, a))
            return fail(lineNumber, "rate wants samples per second 10..2000, like 'rate 200'");
        hand_.settings().rate = a;
        return true;
    }
    if (command == "noise") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
            return fail(lineNumber, "noise wants 'on' or 'off'");
        hand_.settings().noise = w[1] == "on";
        return true;
    }
    if (command == "bias") {
        if (w.size() != 4 || !decimal(w[1], -100, 100, a) || !decimal(w[2], -100, 100, b) ||
            !decimal(w[3], -100, 100, c))
            return fail(lineNumber, "bias wants three rates in deg/s, like 'bias 0.5 -0.5 0.5'");
        hand_.settings().bias = {a * kPerDegree, b * kPerDegree, c * kPerDegree};
        return true;
    }
    if (command == "rest") {
        if (w.size() != 2 || !duration(w[1], seconds))
            return fail(lineNumber, "rest wants a duration like 'rest 300ms'");
        return stream(hand_.rest(seconds), lineNumber);
    }
    if (command == "aim") {
        if (w.size() != 5 || w[3] != "over" || !decimal(w[1], -170, 170, a) || !decimal(w[2], -85, 85, b) ||
            !duration(w[4], seconds))
            return fail(lineNumber,
                        "aim wants 'aim RIGHT UP over Nms' in degrees, like 'aim 10 0 over 500ms'");
        return stream(hand_.aim(a, b, seconds), lineNumber);
    }
    // roll
    if (w.size() != 4 || w[2] != "over" || !decimal(w[1], -180, 180, a) || !duration(w[3], seconds))
        return fail(lineNumber, "roll wants 'roll DEG over Nms', like 'roll 90 over 600ms'");
    return stream(hand_.roll(a, seconds), lineNumber);
}

bool ScenarioPlayer::stream(const std::vector<handsim::Sample>& samples, int lineNumber) {
    // Paced like the real remote: sample i leaves at start + i / rate.
    const auto start = std::chrono::steady_clock::now();
    const auto period = std::chrono::duration<double>(1.0 / hand_.settings().rate);
    for (size_t i = 0; i < samples.size(); ++i) {
        const Report report =
            makeWordReport(Motion, identity_, handsim::HandSimulator::reportWords(samples[i]));
        if (!sendReport(report, lineNumber))
            return false;
        std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  period * static_cast<double>(i + 1)));
    }
    return true;
}
