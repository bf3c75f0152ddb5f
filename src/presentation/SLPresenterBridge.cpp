#include "presentation/SLPresenterBridge.h"

#include <algorithm>

namespace {

using Form = SLScriptSpecifier::Form;

bool has(const std::vector<std::string>& modifiers, const char* modifier) {
    return std::find(modifiers.begin(), modifiers.end(), modifier) != modifiers.end();
}

SLScriptAnswer cannotGet(const SLScriptReference& reference) {
    return SLScriptAnswer::failure("Can't get " + reference.describe() + ".", -1728);
}

} // namespace

SLPresenterBridge::SLPresenterBridge(std::string applicationName)
    : applicationName_(std::move(applicationName)) {}

SLScriptAnswer SLPresenterBridge::notRunning() const {
    return SLScriptAnswer::failure(applicationName_ + " isn't running.", -600);
}

SLScriptValue SLPresenterBridge::stateConstant(ShowState state) {
    switch (state) {
    case ShowState::Running:
        return SLScriptValue::constant("slide show state running");
    case ShowState::Paused:
        return SLScriptValue::constant("slide show state paused");
    case ShowState::BlackScreen:
        return SLScriptValue::constant("slide show state black screen");
    case ShowState::WhiteScreen:
        return SLScriptValue::constant("slide show state white screen");
    case ShowState::None:
        break;
    }
    return SLScriptValue::constant("slide show state done");
}

// `document window 1`, `document 1`, `front document`, `window 1`, `active presentation`.
bool SLPresenterBridge::isDocument(const SLScriptReference& reference) const {
    if (reference.path.size() != 1)
        return false;
    const SLScriptSpecifier& step = reference.path[0];
    if (step.form == Form::Property)
        return step.term == "active presentation";
    return step.form == Form::Index && step.index == 1 &&
           (step.term == "document window" || step.term == "document" || step.term == "window" ||
            step.term == "presentation");
}

bool SLPresenterBridge::isShowView(const SLScriptReference& reference) const {
    return reference.isPropertyPath({"active presentation", "slide show window", "slide show view"});
}

SLScriptAnswer SLPresenterBridge::playing() {
    ShowState state = ShowState::None;
    SLScriptAnswer answer = showState(state);
    if (answer.failed())
        return answer;
    return SLScriptAnswer::ok(SLScriptValue::boolean(state != ShowState::None));
}

// With no show there is no slide show window to ask, as in PowerPoint.
SLScriptAnswer SLPresenterBridge::slideState() {
    ShowState state = ShowState::None;
    SLScriptAnswer answer = showState(state);
    if (answer.failed())
        return answer;
    if (state == ShowState::None)
        return SLScriptAnswer::failure(
            "Can't get slide show window of active presentation: no slide show is running.", -1728);
    return SLScriptAnswer::ok(stateConstant(state));
}

SLScriptAnswer SLPresenterBridge::get(const SLScriptReference& reference) {
    if (reference.isPropertyPath({"name"}))
        return SLScriptAnswer::ok(SLScriptValue::text(applicationName_));
    if (!running())
        return notRunning();
    if (reference.isPropertyPath({"version"}))
        return version();
    if (reference.isPropertyPath({"playing"}))
        return playing();
    if (reference.isPropertyPath(
            {"active presentation", "slide show window", "slide show view", "slide state"}))
        return slideState();
    if (isDocument(reference) || isShowView(reference)) {
        SLScriptAnswer found = exists(reference);
        if (found.failed() || !found.value.booleanValue())
            return found.failed() ? found : cannotGet(reference);
        return SLScriptAnswer::ok(SLScriptValue::reference(reference));
    }
    return cannotGet(reference);
}

SLScriptAnswer SLPresenterBridge::exists(const SLScriptReference& reference) {
    if (!running())
        return notRunning();
    if (isDocument(reference))
        return documentOpen();
    if (isShowView(reference) || reference.isPropertyPath({"active presentation", "slide show window"}))
        return playing();
    return SLScriptAnswer::ok(SLScriptValue::boolean(false));
}

SLScriptAnswer SLPresenterBridge::perform(const SLScriptCommand& command) {
    if (!running())
        return notRunning();
    if (command.name == "activate")
        return activate();
    if (command.name == "start")
        return startShow();
    if (command.name == "stop" || command.name == "exit slide show")
        return endShow();
    return SLScriptAnswer::failure(
        applicationName_ + " doesn't understand the \"" + command.name + "\" message.", -1708);
}

SLScriptAnswer SLPresenterBridge::keystroke(const std::string& key,
                                            const std::vector<std::string>& modifiers) {
    if (!running())
        return notRunning();
    const bool command = has(modifiers, "command down");
    const bool plain = modifiers.empty();
    if (command && modifiers.size() == 1 && key == "\r")
        return startShow();
    if (plain && (key == "b" || key == "B"))
        return toggleBlack();
    if (command && modifiers.size() == 1 && (key == "p" || key == "P"))
        return usePen(true);
    if (command && modifiers.size() == 1 && (key == "u" || key == "U"))
        return usePen(false);
    return typeKey(key, modifiers);
}
