#pragma once

#include "presentation/ScriptBridge.h"

#include <memory>
#include <string>
#include <vector>

// The applications a script can reach, each behind its bridge, found by name or by bundle
// identifier (names compare without regard to case, as scripts do). An application nothing here
// answers to is not installed: `running of` it is false and anything else sent to it fails.
// The presentation worker's thread.
class SLScriptDesktop {
  public:
    void add(std::vector<std::string> names, std::vector<std::string> identifiers,
             std::shared_ptr<ScriptBridge> bridge);

    // The bridge, or null.
    ScriptBridge* bridgeFor(const SLScriptApplication& application) const;

    SLScriptAnswer get(const SLScriptReference& reference) const;
    SLScriptAnswer exists(const SLScriptReference& reference) const;
    SLScriptAnswer perform(const SLScriptCommand& command) const;
    // Tells every bridge that the app is quitting.
    void applicationWillTerminate() const;

  private:
    struct Entry {
        std::vector<std::string> names;
        std::vector<std::string> identifiers;
        std::shared_ptr<ScriptBridge> bridge;
    };
    std::vector<Entry> entries_;
};
