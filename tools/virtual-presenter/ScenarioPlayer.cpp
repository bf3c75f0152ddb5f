#include "ScenarioPlayer.h"

#include <optional>
#include <thread>
#include <vector>

using namespace SLVirtualReceiver;
using namespace std::chrono_literals;

namespace {
constexpr auto kConnectTimeout = 5s;
constexpr double kPerDegree = 3.14159265358979323846 / 180.0;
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
    std::string error;
    const std::optional<ScenarioCommand> command = ScenarioParser::parse(line, error);
    if (!command)
        return fail(lineNumber, error);
    switch (command->kind) {
    case ScenarioCommand::Nothing:
        return true;
    case ScenarioCommand::FixedReport:
        return sendReport(makeReport(command->reportType, identity_, command->code), lineNumber);
    case ScenarioCommand::Plug:
        return plug(lineNumber);
    case ScenarioCommand::Unplug:
        presenter_.unplug();
        return true;
    case ScenarioCommand::Mode:
        return printMode();
    case ScenarioCommand::Battery:
        return sendReport(makeBatteryReport(identity_, command->code), lineNumber);
    case ScenarioCommand::Firmware:
        return sendReport(makeFirmwareReport(identity_, command->text), lineNumber);
    case ScenarioCommand::Identity:
        identity_ = command->code;
        return sendReport(makeReport(ReceiverStatus, identity_, Identity), lineNumber);
    case ScenarioCommand::Wait:
        presenter_.pump(std::chrono::milliseconds(command->milliseconds));
        return true;
    default:
        return motion(*command, lineNumber);
    }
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

bool ScenarioPlayer::printMode() {
    presenter_.pump(0ms);
    std::fprintf(out_, "mode %d\n", presenter_.lastModeByte());
    std::fflush(out_);
    return true;
}

bool ScenarioPlayer::motion(const ScenarioCommand& command, int lineNumber) {
    switch (command.kind) {
    case ScenarioCommand::Rate:
        hand_.settings().rate = command.a;
        return true;
    case ScenarioCommand::Noise:
        hand_.settings().noise = command.on;
        return true;
    case ScenarioCommand::Bias:
        hand_.settings().bias = {command.a * kPerDegree, command.b * kPerDegree, command.c * kPerDegree};
        return true;
    case ScenarioCommand::Rest:
        return stream(hand_.rest(command.seconds), lineNumber);
    case ScenarioCommand::Aim:
        return stream(hand_.aim(command.a, command.b, command.seconds), lineNumber);
    case ScenarioCommand::Roll:
        return stream(hand_.roll(command.a, command.seconds), lineNumber);
    default:
        return fail(lineNumber, "not a motion command");
    }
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
