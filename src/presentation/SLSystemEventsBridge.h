#pragma once

#include "platform/core/DesktopWindows.h"
#include "presentation/SLPresentationRole.h"
#include "presentation/SLPresenterBridge.h"
#include "presentation/SLProcessList.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// "System Events" as the scripts use it: the processes of this user by name, the frontmost one
// (a presenter that says it has the focus, else the owner of the focused window), and keystrokes. A
// presentation program is known under its role's name ("Microsoft PowerPoint" while Impress is frontmost),
// and keys typed into it do what they mean there; keys for any other process are real key presses after its
// window is brought forward. The presentation worker's thread.
class SLSystemEventsBridge : public ScriptBridge {
  public:
    SLSystemEventsBridge(std::vector<SLPresentationRole> roles,
                         std::map<std::string, std::shared_ptr<SLPresenterBridge>> presenters,
                         std::shared_ptr<DesktopWindows> windows, SLProcessList processes);

    bool installed() override { return true; }
    bool running() override { return true; }
    SLScriptAnswer get(const SLScriptReference& reference) override;
    SLScriptAnswer exists(const SLScriptReference& reference) override;
    SLScriptAnswer perform(const SLScriptCommand& command) override;

  private:
    std::optional<std::string> frontmostName();
    std::optional<std::string> resolve(const SLScriptSpecifier& step);
    bool processExists(const std::string& name);
    SLPresenterBridge* presenterNamed(const std::string& name) const;
    SLScriptAnswer keystroke(const SLScriptCommand& command);

    std::vector<SLPresentationRole> roles_;
    std::map<std::string, std::shared_ptr<SLPresenterBridge>> presenters_; // by lower-case name
    std::shared_ptr<DesktopWindows> windows_;
    SLProcessList processes_;
};
