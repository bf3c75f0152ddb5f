#pragma once

#include "presentation/SLScriptDesktop.h"
#include "presentation/SLScriptNode.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Runs a compiled script against the desktop's bridges. `delay` and `do shell script` are the
// runner's own commands; they come in as functions so tests can record them. One run at a time.
// The presentation worker's thread.
class SLScriptInterpreter {
  public:
    struct Services {
        std::function<void(double seconds)> delay;
        std::function<SLScriptAnswer(const std::string& command)> shell;
    };

    SLScriptInterpreter(const SLScriptDesktop& desktop, Services services);

    // The value of the first `return` reached, else of the last statement run; or the error.
    SLScriptAnswer run(const SLScriptProgram& program);

  private:
    enum class Flow { Next, Return, Fail };

    Flow execute(const std::vector<SLScriptStatement>& block);
    Flow execute(const SLScriptStatement& statement);
    Flow executeTell(const SLScriptStatement& statement);
    Flow executeIf(const SLScriptStatement& statement);
    Flow executeTry(const SLScriptStatement& statement);

    // The value of an expression; objects inside applications are fetched.
    bool evaluate(const SLScriptExpr& expr, SLScriptValue& out);
    // The object an expression names, not fetched (tell targets, `exists`, direct parameters).
    bool refer(const SLScriptExpr& expr, SLScriptValue& out);
    bool specifier(const SLScriptExpr& expr, SLScriptValue& out);
    bool truth(const SLScriptExpr& expr, bool& out);
    bool binary(const SLScriptExpr& expr, SLScriptValue& out);
    bool command(const SLScriptExpr& expr, SLScriptValue& out);
    bool send(SLScriptCommand command, SLScriptValue& out);
    bool answer(SLScriptAnswer answer, SLScriptValue& out);
    bool fail(std::string message, int number = -2700);

    const SLScriptDesktop& desktop_;
    Services services_;
    std::map<std::string, SLScriptValue> variables_;
    std::vector<SLScriptValue> tellTargets_;
    SLScriptValue result_;
    SLScriptError error_;
};
