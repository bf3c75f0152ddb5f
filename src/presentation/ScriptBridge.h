#pragma once

#include "presentation/SLScriptAnswer.h"

#include <string>
#include <vector>

// A command as a script sends it to an application.
struct SLScriptCommand {
    std::string name;                   // "activate", "start", "stop", "exit slide show", "keystroke"
    SLScriptReference target;           // the tell target: the application, or an object in it
    SLScriptValue direct;               // the direct parameter, or nothing
    std::vector<std::string> modifiers; // keystroke's "using": "command down", …
};

// The runner's view of one application on this desktop: what scripts ask it and tell it. The
// presentation applications, "Finder" and "System Events" each have one; tests use fakes.
// The presentation worker's thread; no call may block for longer than two seconds.
class ScriptBridge {
  public:
    virtual ~ScriptBridge() = default;

    // Whether the application is on this machine at all.
    virtual bool installed() = 0;
    // Whether it runs now. Never starts it.
    virtual bool running() = 0;
    // The value of an object or property inside the application (the path is not empty).
    virtual SLScriptAnswer get(const SLScriptReference& reference) = 0;
    virtual SLScriptAnswer exists(const SLScriptReference& reference) = 0;
    virtual SLScriptAnswer perform(const SLScriptCommand& command) = 0;
    // The app is quitting: the bridge ends what it started for itself and would leave running.
    virtual void applicationWillTerminate() {}
};
