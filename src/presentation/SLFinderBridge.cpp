#include "presentation/SLFinderBridge.h"

#include "presentation/SLScriptDesktop.h"

namespace {

bool isApplicationFile(const SLScriptReference& reference) {
    return reference.path.size() == 1 && reference.path[0].term == "application file" &&
           reference.path[0].form == SLScriptSpecifier::Form::Id;
}

} // namespace

bool SLFinderBridge::applicationFileExists(const SLScriptReference& reference) const {
    ScriptBridge* bridge = desktop_.bridgeFor({SLScriptApplication::By::Id, reference.path[0].key});
    return bridge && bridge->installed();
}

SLScriptAnswer SLFinderBridge::get(const SLScriptReference& reference) {
    if (reference.isPropertyPath({"name"}))
        return SLScriptAnswer::ok(SLScriptValue::text("Finder"));
    if (isApplicationFile(reference) && applicationFileExists(reference))
        return SLScriptAnswer::ok(SLScriptValue::reference(reference));
    return SLScriptAnswer::failure("Can't get " + reference.describe() + ".", -1728);
}

SLScriptAnswer SLFinderBridge::exists(const SLScriptReference& reference) {
    return SLScriptAnswer::ok(
        SLScriptValue::boolean(isApplicationFile(reference) && applicationFileExists(reference)));
}

SLScriptAnswer SLFinderBridge::perform(const SLScriptCommand& command) {
    if (command.name == "activate")
        return SLScriptAnswer::ok(SLScriptValue());
    return SLScriptAnswer::failure("Finder doesn't understand the \"" + command.name + "\" message.", -1708);
}
