#include "presentation/SLScriptRunner.h"

#include "presentation/SLPresentationDesktop.h"
#include "presentation/SLScriptParser.h"
#include "presentation/SLShellScript.h"

#include <chrono>
#include <thread>

SLScriptRunner::SLScriptRunner(std::shared_ptr<const SLScriptDesktop> desktop,
                               SLScriptInterpreter::Services services)
    : desktop_(std::move(desktop)), services_(std::move(services)) {}

SLScriptAnswer SLScriptRunner::run(std::string_view source) const {
    SLScriptError error;
    const std::optional<SLScriptProgram> program = SLScriptParser::compile(source, error);
    if (!program)
        return {SLScriptValue(), error};
    return SLScriptInterpreter(*desktop_, services_).run(*program);
}

void SLScriptRunner::applicationWillTerminate() const {
    desktop_->applicationWillTerminate();
}

const SLScriptRunner*& SLScriptRunner::installed() {
    static const SLScriptRunner* runner = nullptr;
    return runner;
}

const SLScriptRunner& SLScriptRunner::current() {
    if (const SLScriptRunner* runner = installed())
        return *runner;
    // Never destroyed: LibreOffice's bridge threads may still run when main returns.
    static const SLScriptRunner* const app = new SLScriptRunner(
        SLPresentationDesktop::create(),
        {[](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
         [](const std::string& command) { return SLShellScript::run(command); }});
    return *app;
}

SLScopedScriptRunner::SLScopedScriptRunner(const SLScriptRunner& runner)
    : previous_(SLScriptRunner::installed()) {
    SLScriptRunner::installed() = &runner;
}

SLScopedScriptRunner::~SLScopedScriptRunner() {
    SLScriptRunner::installed() = previous_;
}
