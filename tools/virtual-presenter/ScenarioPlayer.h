#pragma once

#include "HandSimulator.h"
#include "ScenarioParser.h"
#include "VirtualPresenter.h"

#include <cstdio>
#include <string>
#include <vector>

// Plays a presenter scenario, one command per line ("#" starts a comment):
//   plug | unplug | pair | battery N | firmware XXXXXXXX | identity N
//   pointer down | pointer up | hot short | hot hold | hot release | wait Nms | mode
// and the hand's motion, streamed as six-axis samples in real time:
//   rate HZ | aim RIGHT UP over Nms | roll DEG over Nms | rest Nms | noise on|off | bias X Y Z
// (degrees right and up of the hand's aim at "plug"; roll in degrees; bias in deg/s per axis).
// "plug" returns once the app has connected and sent its receiver mode report (or after 5 s);
// "mode" prints "mode B" with byte 8 of the last mode report (-1 before any).
class ScenarioPlayer {
  public:
    ScenarioPlayer(VirtualPresenter& presenter, std::FILE* out, std::FILE* errors);

    // Runs one line; false (with a message naming the line) when it is not understood or fails.
    bool play(const std::string& line, int lineNumber);
    // Plays every line; the number of lines that failed.
    int playAll(std::FILE* in);

  private:
    bool plug(int lineNumber);
    bool printMode();
    bool motion(const ScenarioCommand& command, int lineNumber);
    bool stream(const std::vector<handsim::Sample>& samples, int lineNumber);
    bool fail(int lineNumber, const std::string& message);
    bool sendReport(const SLVirtualReceiver::Report& report, int lineNumber);

    VirtualPresenter& presenter_;
    std::FILE* out_;
    std::FILE* errors_;
    uint8_t identity_ = 1;
    handsim::HandSimulator hand_;
};
