#pragma once

#include "platform/hid/VirtualReceiverProtocol.h"

#include <optional>
#include <string>
#include <vector>

// One line of a presenter scenario, understood but not yet played (see ScenarioPlayer.h for the
// commands). Angles in degrees, durations in seconds except "wait".
struct ScenarioCommand {
    enum Kind {
        Nothing, // blank or comment
        FixedReport,
        Plug,
        Unplug,
        Mode,
        Battery,
        Firmware,
        Identity,
        Wait,
        Rate,
        Noise,
        Bias,
        Rest,
        Aim,
        Roll,
    };
    Kind kind = Nothing;
    SLVirtualReceiver::ReportType reportType = SLVirtualReceiver::Button; // FixedReport
    uint8_t code = 0;           // FixedReport's sub-code; Battery's level; Identity's byte
    long milliseconds = 0;      // Wait
    std::string text;           // Firmware's eight characters
    double a = 0, b = 0, c = 0; // Rate; Bias; Aim right, up; Roll's degrees
    double seconds = 0;         // Rest, Aim, Roll
    bool on = false;            // Noise
};

// Turns scenario lines into commands, refusing what it does not understand with a message.
class ScenarioParser {
  public:
    // Nothing, and the reason in error, when the line is not understood.
    static std::optional<ScenarioCommand> parse(const std::string& line, std::string& error);

  private:
    static std::optional<ScenarioCommand> motion(const std::vector<std::string>& words, std::string& error);
};
