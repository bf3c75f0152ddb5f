#pragma once

#include "presentation/SLScriptValue.h"

#include <optional>
#include <string>

// The only channel to the presentation applications: fixed script texts, run through the script
// runner, ask Keynote and PowerPoint (on Linux: the applications the role table puts behind those
// names) whether they are installed, open, playing or frontmost, and tell them to start, stop or
// black out a show or to switch the show's pen. No instances, no state. Synchronous: a call may
// block for the delays written into the texts and for the applications' answers, so callers run
// them on the presentation worker (SLPresentationWorker); a call from elsewhere waits for its
// turn there.
class SLAppleScriptHelper {
  public:
    SLAppleScriptHelper() = delete;

    // The script's result, or nothing when it failed; then the failure's message, if it has one,
    // goes to *errorDescription when a place is given. A result leaves the place untouched.
    static std::optional<SLScriptValue> runProcess(const std::string& source,
                                                   std::optional<std::string>* errorDescription);

    // Queries. Every one runs its texts through runProcess.
    static bool isKeynoteOpen();
    static bool isKeynotePlay();
    static bool isPPTOpen();
    static std::optional<std::string> getPPTVersion();
    static bool isPPTPlay();
    static bool isPPTFrontmost();

    // The fifteen script texts, returned as stored.
    static std::string keynoteIsOpenOrNot();
    static std::string keynoteIsPlayingOrNot();
    static std::string keynotePlay();
    static std::string keynoteStop();
    static std::string keynoteBlack();
    static std::string pptIsInstalledOrNot();
    static std::string pptVersion();
    static std::string pptIsOpenOrNot();
    static std::string pptIsPlayingOrNot();
    static std::string pptIsFrontmost();
    static std::string pptPlay();
    static std::string pptStop();
    static std::string pptBlack();
    static std::string pptPointerModeAuto();
    static std::string pptPointerModePaint();

  private:
    static bool booleanOf(const std::string& source);
};
