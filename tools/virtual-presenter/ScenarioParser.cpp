#include "ScenarioParser.h"

#include <charconv>
#include <map>
#include <set>
#include <sstream>
#include <vector>

using namespace SLVirtualReceiver;

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> result;
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

// Commands that send one fixed report.
struct Fixed {
    ReportType type;
    uint8_t code;
};
const std::map<std::string, Fixed> kFixedReports = {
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

std::optional<ScenarioCommand> refuse(std::string& error, const std::string& message) {
    error = message;
    return std::nullopt;
}

ScenarioCommand command(ScenarioCommand::Kind kind) {
    ScenarioCommand result;
    result.kind = kind;
    return result;
}

} // namespace

std::optional<ScenarioCommand> ScenarioParser::parse(const std::string& line, std::string& error) {
    const std::vector<std::string> w = words(line);
    if (w.empty())
        return command(ScenarioCommand::Nothing);
    if (kMotionCommands.count(w[0]) != 0)
        return motion(w, error);
    if (w.size() > 2)
        return refuse(error, "too many words in '" + w[0] + "'");
    const std::string phrase = w.size() == 2 ? w[0] + " " + w[1] : w[0];
    const std::string argument = w.size() == 2 ? w[1] : "";
    if (auto fixed = kFixedReports.find(phrase); fixed != kFixedReports.end()) {
        ScenarioCommand result = command(ScenarioCommand::FixedReport);
        result.reportType = fixed->second.type;
        result.code = fixed->second.code;
        return result;
    }
    if (phrase == "plug")
        return command(ScenarioCommand::Plug);
    if (phrase == "unplug")
        return command(ScenarioCommand::Unplug);
    if (phrase == "mode")
        return command(ScenarioCommand::Mode);
    long value = 0;
    if (w[0] == "battery") {
        if (!number(argument, 0, 255, value))
            return refuse(error, "battery wants a level 0..255, not '" + argument + "'");
        ScenarioCommand result = command(ScenarioCommand::Battery);
        result.code = static_cast<uint8_t>(value);
        return result;
    }
    if (w[0] == "firmware") {
        if (argument.size() != 8)
            return refuse(error, "firmware wants exactly eight characters, not '" + argument + "'");
        ScenarioCommand result = command(ScenarioCommand::Firmware);
        result.text = argument;
        return result;
    }
    if (w[0] == "identity") {
        if (!number(argument, 0, 255, value))
            return refuse(error, "identity wants a byte 0..255, not '" + argument + "'");
        ScenarioCommand result = command(ScenarioCommand::Identity);
        result.code = static_cast<uint8_t>(value);
        return result;
    }
    if (w[0] == "wait") {
        const bool valid = argument.size() > 2 && argument.compare(argument.size() - 2, 2, "ms") == 0 &&
                           number(argument.substr(0, argument.size() - 2), 0, 3600000, value);
        if (!valid)
            return refuse(error, "wait wants a duration like 250ms, not '" + argument + "'");
        ScenarioCommand result = command(ScenarioCommand::Wait);
        result.milliseconds = value;
        return result;
    }
    return refuse(error, "unknown command '" + phrase + "'");
}

std::optional<ScenarioCommand> ScenarioParser::motion(const std::vector<std::string>& w, std::string& error) {
    const std::string& name = w[0];
    ScenarioCommand result;
    if (name == "rate") {
        if (w.size() != 2 || !decimal(w[1], 10, 2000, result.a))
            return refuse(error, "rate wants samples per second 10..2000, like 'rate 200'");
        result.kind = ScenarioCommand::Rate;
        return result;
    }
    if (name == "noise") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
            return refuse(error, "noise wants 'on' or 'off'");
        result.kind = ScenarioCommand::Noise;
        result.on = w[1] == "on";
        return result;
    }
    if (name == "bias") {
        if (w.size() != 4 || !decimal(w[1], -100, 100, result.a) || !decimal(w[2], -100, 100, result.b) ||
            !decimal(w[3], -100, 100, result.c))
            return refuse(error, "bias wants three rates in deg/s, like 'bias 0.5 -0.5 0.5'");
        result.kind = ScenarioCommand::Bias;
        return result;
    }
    if (name == "rest") {
        if (w.size() != 2 || !duration(w[1], result.seconds))
            return refuse(error, "rest wants a duration like 'rest 300ms'");
        result.kind = ScenarioCommand::Rest;
        return result;
    }
    if (name == "aim") {
        if (w.size() != 5 || w[3] != "over" || !decimal(w[1], -170, 170, result.a) ||
            !decimal(w[2], -85, 85, result.b) || !duration(w[4], result.seconds))
            return refuse(error, "aim wants 'aim RIGHT UP over Nms' in degrees, like 'aim 10 0 over 500ms'");
        result.kind = ScenarioCommand::Aim;
        return result;
    }
    // roll
    if (w.size() != 4 || w[2] != "over" || !decimal(w[1], -180, 180, result.a) ||
        !duration(w[3], result.seconds))
        return refuse(error, "roll wants 'roll DEG over Nms', like 'roll 90 over 600ms'");
    result.kind = ScenarioCommand::Roll;
    return result;
}
