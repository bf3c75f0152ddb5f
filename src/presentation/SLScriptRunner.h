#pragma once

#include "presentation/SLScriptDesktop.h"
#include "presentation/SLScriptInterpreter.h"

#include <memory>
#include <string_view>

// Compiles and runs script texts against one desktop. The app uses one runner for its whole run;
// tests install their own with SLScopedScriptRunner. The presentation worker's thread
// (or the main thread of --run-script, where nothing else runs).
class SLScriptRunner {
  public:
    SLScriptRunner(std::shared_ptr<const SLScriptDesktop> desktop, SLScriptInterpreter::Services services);

    // The result, or the compile or run-time error.
    SLScriptAnswer run(std::string_view source) const;
    // The app is quitting: the desktop's bridges end what they started and would leave running.
    void applicationWillTerminate() const;

    // The runner scripts go through: the installed one, else the app's own, made on first use
    // with the real desktop, a sleeping delay and /bin/sh.
    static const SLScriptRunner& current();

  private:
    std::shared_ptr<const SLScriptDesktop> desktop_;
    SLScriptInterpreter::Services services_;

    friend class SLScopedScriptRunner;
    static const SLScriptRunner*& installed();
};

class SLScopedScriptRunner {
  public:
    explicit SLScopedScriptRunner(const SLScriptRunner& runner);
    ~SLScopedScriptRunner();
    SLScopedScriptRunner(const SLScopedScriptRunner&) = delete;
    SLScopedScriptRunner& operator=(const SLScopedScriptRunner&) = delete;

  private:
    const SLScriptRunner* previous_;
};
