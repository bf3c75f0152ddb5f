#include "presentation/SLScriptDesktop.h"

#include <algorithm>
#include <cctype>

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const std::string& k) { return sameIgnoringCase(k, key); });
}

SLScriptAnswer notFound(const SLScriptApplication& application) {
    return SLScriptAnswer::failure("Can't get " + application.describe() + ".", -1728);
}

} // namespace

void SLScriptDesktop::add(std::vector<std::string> names, std::vector<std::string> identifiers,
                          std::shared_ptr<ScriptBridge> bridge) {
    entries_.push_back({std::move(names), std::move(identifiers), std::move(bridge)});
}

ScriptBridge* SLScriptDesktop::bridgeFor(const SLScriptApplication& application) const {
    for (const Entry& entry : entries_) {
        const auto& keys = application.by == SLScriptApplication::By::Name ? entry.names : entry.identifiers;
        if (contains(keys, application.key))
            return entry.bridge.get();
    }
    return nullptr;
}

SLScriptAnswer SLScriptDesktop::get(const SLScriptReference& reference) const {
    ScriptBridge* bridge = bridgeFor(reference.application);
    // Asking whether an application runs never launches it, and works for any application.
    if (reference.isPropertyPath({"running"}))
        return SLScriptAnswer::ok(SLScriptValue::boolean(bridge && bridge->running()));
    if (!bridge)
        return notFound(reference.application);
    if (reference.path.empty())
        return SLScriptAnswer::ok(SLScriptValue::reference(reference));
    return bridge->get(reference);
}

SLScriptAnswer SLScriptDesktop::exists(const SLScriptReference& reference) const {
    ScriptBridge* bridge = bridgeFor(reference.application);
    if (reference.path.empty())
        return SLScriptAnswer::ok(SLScriptValue::boolean(bridge && bridge->installed()));
    if (!bridge)
        return notFound(reference.application);
    return bridge->exists(reference);
}

SLScriptAnswer SLScriptDesktop::perform(const SLScriptCommand& command) const {
    const SLScriptReference& where = command.direct.type() == SLScriptValue::Type::Reference
                                         ? command.direct.asReference()
                                         : command.target;
    ScriptBridge* bridge = bridgeFor(where.application);
    if (!bridge)
        return notFound(where.application);
    return bridge->perform(command);
}

void SLScriptDesktop::applicationWillTerminate() const {
    for (const Entry& entry : entries_)
        entry.bridge->applicationWillTerminate();
}
