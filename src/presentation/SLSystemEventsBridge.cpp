#include "presentation/SLSystemEventsBridge.h"

#include "presentation/SLKeystroke.h"

#include <algorithm>
#include <cctype>

namespace {

using Form = SLScriptSpecifier::Form;

std::string lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

SLScriptReference processReference(const SLScriptReference& within, const std::string& name) {
    SLScriptReference reference{within.application, {}};
    SLScriptSpecifier step;
    step.form = Form::Name;
    step.term = "process";
    step.key = name;
    return reference.appended(std::move(step));
}

SLScriptAnswer cannotGet(const SLScriptReference& reference) {
    return SLScriptAnswer::failure("Can't get " + reference.describe() + ".", -1728);
}

} // namespace

SLSystemEventsBridge::SLSystemEventsBridge(
    std::vector<SLPresentationRole> roles,
    std::map<std::string, std::shared_ptr<SLPresenterBridge>> presenters,
    std::shared_ptr<DesktopWindows> windows, SLProcessList processes)
    : roles_(std::move(roles)), windows_(std::move(windows)), processes_(std::move(processes)) {
    for (auto& [name, bridge] : presenters)
        presenters_[lowered(name)] = std::move(bridge);
}

SLPresenterBridge* SLSystemEventsBridge::presenterNamed(const std::string& name) const {
    const auto found = presenters_.find(lowered(name));
    return found == presenters_.end() ? nullptr : found->second.get();
}

// The process that owns the focused window, under its role's name when it is a presenter. A
// presenter that can tell by itself is asked first: the X server sees no native Wayland window.
std::optional<std::string> SLSystemEventsBridge::frontmostName() {
    for (const SLPresentationRole& role : roles_) {
        SLPresenterBridge* presenter = presenterNamed(role.applicationName);
        if (presenter && presenter->hasFocus() == true)
            return role.applicationName;
    }
    const std::optional<int> pid = windows_ ? windows_->activeProcess() : std::nullopt;
    const std::optional<std::string> name = pid ? processes_.nameOf(*pid) : std::nullopt;
    if (!name)
        return std::nullopt;
    for (const SLPresentationRole& role : roles_) {
        if (role.presenter != SLPresentationRole::Presenter::None && role.process == *name)
            return role.applicationName;
    }
    return name;
}

bool SLSystemEventsBridge::processExists(const std::string& name) {
    if (SLPresenterBridge* presenter = presenterNamed(name))
        return presenter->running();
    for (const SLPresentationRole& role : roles_) {
        if (role.presenter != SLPresentationRole::Presenter::None &&
            lowered(role.applicationName) == lowered(name))
            return processes_.has(role.process);
    }
    return processes_.has(name);
}

// The name of the process a step picks, if there is one.
std::optional<std::string> SLSystemEventsBridge::resolve(const SLScriptSpecifier& step) {
    if (step.term != "process" && step.term != "application process")
        return std::nullopt;
    if (step.form == Form::Name)
        return processExists(step.key) ? std::optional<std::string>(step.key) : std::nullopt;
    if (step.form != Form::Test || !step.expected)
        return std::nullopt;
    if (step.key == "frontmost" && step.expected->isBoolean() && step.expected->asBoolean() != step.negated)
        return frontmostName();
    if (step.key == "name" && step.expected->type() == SLScriptValue::Type::Text && !step.negated)
        return processExists(step.expected->asText()) ? std::optional<std::string>(step.expected->asText())
                                                      : std::nullopt;
    return std::nullopt;
}

SLScriptAnswer SLSystemEventsBridge::get(const SLScriptReference& reference) {
    if (reference.isPropertyPath({"name"}))
        return SLScriptAnswer::ok(SLScriptValue::text("System Events"));
    if (reference.path.empty() || reference.path.size() > 2)
        return cannotGet(reference);
    const std::optional<std::string> name = resolve(reference.path[0]);
    if (!name)
        return cannotGet(reference);
    if (reference.path.size() == 1)
        return SLScriptAnswer::ok(SLScriptValue::reference(processReference(reference, *name)));
    const SLScriptSpecifier& property = reference.path[1];
    if (property.form != Form::Property)
        return cannotGet(reference);
    if (property.term == "name")
        return SLScriptAnswer::ok(SLScriptValue::text(*name));
    if (property.term == "frontmost") {
        const std::optional<std::string> front = frontmostName();
        return SLScriptAnswer::ok(SLScriptValue::boolean(front && lowered(*front) == lowered(*name)));
    }
    return cannotGet(reference);
}

SLScriptAnswer SLSystemEventsBridge::exists(const SLScriptReference& reference) {
    return SLScriptAnswer::ok(
        SLScriptValue::boolean(reference.path.size() == 1 && resolve(reference.path[0]).has_value()));
}

SLScriptAnswer SLSystemEventsBridge::perform(const SLScriptCommand& command) {
    if (command.name == "keystroke")
        return keystroke(command);
    if (command.name == "activate")
        return SLScriptAnswer::ok(SLScriptValue());
    return SLScriptAnswer::failure("System Events doesn't understand the \"" + command.name + "\" message.",
                                   -1708);
}

SLScriptAnswer SLSystemEventsBridge::keystroke(const SLScriptCommand& command) {
    if (command.direct.type() != SLScriptValue::Type::Text)
        return SLScriptAnswer::failure("Can't make " + command.direct.display() + " into keys to type.",
                                       -1700);
    const std::string& text = command.direct.asText();
    const std::vector<SLScriptSpecifier>& path = command.target.path;
    if (path.empty()) {
        // To System Events itself: the keys go to whatever has the focus.
        if (!windows_ || !SLKeystroke::send(*windows_, SLKeystroke::keysOf(text, command.modifiers)))
            return SLScriptAnswer::failure("The keys could not be typed.");
        return SLScriptAnswer::ok(SLScriptValue());
    }
    const std::optional<std::string> name = path.size() == 1 ? resolve(path[0]) : std::nullopt;
    if (!name)
        return cannotGet(command.target);
    if (SLPresenterBridge* presenter = presenterNamed(*name))
        return presenter->keystroke(text, command.modifiers);
    const std::vector<int> pids = processes_.find(*name);
    if (!windows_ || pids.empty() || !windows_->activate(pids.front(), ""))
        return SLScriptAnswer::failure("No window of process \"" + *name + "\" to type into.", -1719);
    if (!SLKeystroke::send(*windows_, SLKeystroke::keysOf(text, command.modifiers)))
        return SLScriptAnswer::failure("The keys could not be typed.");
    return SLScriptAnswer::ok(SLScriptValue());
}
