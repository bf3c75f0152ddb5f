#pragma once

#include "presentation/ScriptBridge.h"

class SLScriptDesktop;

// "Finder" as the scripts use it: `application file id ID` exists when the application with that
// bundle identifier is installed here (its desktop entry is found), and is an error otherwise,
// as the platform answers for an unknown identifier. The presentation worker's thread.
class SLFinderBridge : public ScriptBridge {
  public:
    // The desktop that knows the applications; it owns this bridge and outlives it.
    explicit SLFinderBridge(const SLScriptDesktop& desktop) : desktop_(desktop) {}

    bool installed() override { return true; }
    bool running() override { return true; }
    SLScriptAnswer get(const SLScriptReference& reference) override;
    SLScriptAnswer exists(const SLScriptReference& reference) override;
    SLScriptAnswer perform(const SLScriptCommand& command) override;

  private:
    bool applicationFileExists(const SLScriptReference& reference) const;

    const SLScriptDesktop& desktop_;
};
