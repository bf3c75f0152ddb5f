#pragma once

#include "presentation/ScriptBridge.h"

#include <optional>
#include <string>
#include <vector>

// A presentation program behind one of the scripts' application names. It reads both
// vocabularies, PowerPoint's (`slide state of slide show view of slide show window of active
// presentation`, `exit slide show`, `document window 1`, `version`) and Keynote's (`playing`,
// `start`/`stop the front document`, `document 1`), and turns the keys "System Events" types into
// it into what they mean there. Subclasses supply the program's few operations. The presentation worker's
// thread.
class SLPresenterBridge : public ScriptBridge {
  public:
    enum class ShowState { None, Running, Paused, BlackScreen, WhiteScreen };

    explicit SLPresenterBridge(std::string applicationName);

    SLScriptAnswer get(const SLScriptReference& reference) override;
    SLScriptAnswer exists(const SLScriptReference& reference) override;
    SLScriptAnswer perform(const SLScriptCommand& command) override;

    // A key typed into the program through "System Events": Command-Return starts the show, "b"
    // blacks it out or back, Command-P takes the pen, Command-U the arrow; other keys go to its
    // window as they are.
    SLScriptAnswer keystroke(const std::string& key, const std::vector<std::string>& modifiers);

    static SLScriptValue stateConstant(ShowState state);

    // Whether the program has the keyboard focus, when it can tell itself (LibreOffice over UNO);
    // nothing when it cannot, and the desktop's windows are asked instead.
    virtual std::optional<bool> hasFocus() { return std::nullopt; }

  protected:
    // A failed operation answers with its error; a successful one with its value (or nothing).
    virtual SLScriptAnswer documentOpen() = 0; // boolean
    virtual SLScriptAnswer version() = 0;      // text
    virtual SLScriptAnswer showState(ShowState& state) = 0;
    virtual SLScriptAnswer activate() = 0;
    virtual SLScriptAnswer startShow() = 0;
    virtual SLScriptAnswer endShow() = 0;
    virtual SLScriptAnswer toggleBlack() = 0;
    virtual SLScriptAnswer usePen(bool pen) = 0;
    virtual SLScriptAnswer typeKey(const std::string& key, const std::vector<std::string>& modifiers) = 0;

    const std::string& applicationName() const { return applicationName_; }
    SLScriptAnswer notRunning() const;

  private:
    SLScriptAnswer playing();
    SLScriptAnswer slideState();
    bool isDocument(const SLScriptReference& reference) const;
    bool isShowView(const SLScriptReference& reference) const;

    std::string applicationName_;
};
