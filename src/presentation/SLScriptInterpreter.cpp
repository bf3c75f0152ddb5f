#include "presentation/SLScriptInterpreter.h"

#include <cmath>

namespace {

using Kind = SLScriptExpr::Kind;

bool isReference(const SLScriptValue& value) {
    return value.type() == SLScriptValue::Type::Reference;
}

std::string shown(const SLScriptValue& value) {
    return value.type() == SLScriptValue::Type::Text ? "\"" + value.asText() + "\"" : value.display();
}

} // namespace

SLScriptInterpreter::SLScriptInterpreter(const SLScriptDesktop& desktop, Services services)
    : desktop_(desktop), services_(std::move(services)) {}

SLScriptAnswer SLScriptInterpreter::run(const SLScriptProgram& program) {
    variables_.clear();
    tellTargets_.clear();
    result_ = SLScriptValue();
    if (execute(program.statements) == Flow::Fail)
        return {SLScriptValue(), error_};
    return SLScriptAnswer::ok(result_);
}

// ---- statements

SLScriptInterpreter::Flow SLScriptInterpreter::execute(const std::vector<SLScriptStatement>& block) {
    for (const SLScriptStatement& statement : block) {
        const Flow flow = execute(statement);
        if (flow != Flow::Next)
            return flow;
    }
    return Flow::Next;
}

SLScriptInterpreter::Flow SLScriptInterpreter::execute(const SLScriptStatement& statement) {
    using StatementKind = SLScriptStatement::Kind;
    SLScriptValue value;
    switch (statement.kind) {
    case StatementKind::Expression:
        if (!evaluate(*statement.expr, value))
            return Flow::Fail;
        result_ = std::move(value);
        return Flow::Next;
    case StatementKind::Set:
        if (!evaluate(*statement.expr, value))
            return Flow::Fail;
        variables_[statement.variable] = value;
        result_ = std::move(value);
        return Flow::Next;
    case StatementKind::Tell:
        return executeTell(statement);
    case StatementKind::If:
        return executeIf(statement);
    case StatementKind::Try:
        return executeTry(statement);
    case StatementKind::Return:
        if (statement.expr && !evaluate(*statement.expr, value))
            return Flow::Fail;
        result_ = std::move(value);
        return Flow::Return;
    case StatementKind::Error:
        error_ = SLScriptError{std::nullopt, -2700};
        if (statement.expr) {
            if (!evaluate(*statement.expr, value))
                return Flow::Fail;
            error_.message = value.stringValue().value_or(value.display());
        }
        return Flow::Fail;
    }
    return Flow::Fail;
}

SLScriptInterpreter::Flow SLScriptInterpreter::executeTell(const SLScriptStatement& statement) {
    SLScriptValue target;
    if (!refer(*statement.expr, target))
        return Flow::Fail;
    if (!isReference(target)) {
        fail("Can't tell " + shown(target) + " anything: it is not an application or an object.");
        return Flow::Fail;
    }
    tellTargets_.push_back(std::move(target));
    const Flow flow = execute(statement.body);
    tellTargets_.pop_back();
    return flow;
}

SLScriptInterpreter::Flow SLScriptInterpreter::executeIf(const SLScriptStatement& statement) {
    bool condition = false;
    if (!truth(*statement.expr, condition))
        return Flow::Fail;
    return execute(condition ? statement.body : statement.otherwise);
}

// An error inside the block is swallowed (or handed to "on error"); `return` still leaves.
SLScriptInterpreter::Flow SLScriptInterpreter::executeTry(const SLScriptStatement& statement) {
    const size_t tellDepth = tellTargets_.size();
    const Flow flow = execute(statement.body);
    if (flow != Flow::Fail)
        return flow;
    tellTargets_.resize(tellDepth);
    if (!statement.variable.empty())
        variables_[statement.variable] = SLScriptValue::text(error_.message.value_or(""));
    return execute(statement.otherwise);
}

// ---- expressions

bool SLScriptInterpreter::evaluate(const SLScriptExpr& expr, SLScriptValue& out) {
    switch (expr.kind) {
    case Kind::Specifier: {
        SLScriptValue reference;
        if (!specifier(expr, reference))
            return false;
        return answer(desktop_.get(reference.asReference()), out);
    }
    case Kind::Literal:
        out = expr.literal;
        return true;
    case Kind::Variable: {
        const auto found = variables_.find(expr.name);
        if (found == variables_.end())
            return fail("The variable " + expr.name + " is not defined.", -2753);
        out = found->second;
        return true;
    }
    case Kind::Application:
    case Kind::It:
        return refer(expr, out);
    case Kind::Not: {
        bool value = false;
        if (!truth(*expr.operand, value))
            return false;
        out = SLScriptValue::boolean(!value);
        return true;
    }
    case Kind::Negate: {
        SLScriptValue value;
        if (!evaluate(*expr.operand, value))
            return false;
        if (value.type() != SLScriptValue::Type::Number)
            return fail("Can't make " + shown(value) + " into type number.", -1700);
        out = SLScriptValue::number(-value.asNumber());
        return true;
    }
    case Kind::Exists: {
        SLScriptValue object;
        if (!refer(*expr.operand, object))
            return false;
        if (!isReference(object)) {
            out = SLScriptValue::boolean(true);
            return true;
        }
        return answer(desktop_.exists(object.asReference()), out);
    }
    case Kind::List: {
        std::vector<SLScriptValue> items;
        for (const SLScriptExprPtr& item : expr.items) {
            SLScriptValue value;
            if (!evaluate(*item, value))
                return false;
            items.push_back(std::move(value));
        }
        out = SLScriptValue::list(std::move(items));
        return true;
    }
    case Kind::Command:
        return command(expr, out);
    default:
        return binary(expr, out);
    }
}

bool SLScriptInterpreter::refer(const SLScriptExpr& expr, SLScriptValue& out) {
    switch (expr.kind) {
    case Kind::Specifier:
        return specifier(expr, out);
    case Kind::Application: {
        SLScriptValue key;
        if (!evaluate(*expr.key, key))
            return false;
        if (key.type() != SLScriptValue::Type::Text)
            return fail("Can't make " + shown(key) + " into an application name.", -1700);
        out = SLScriptValue::reference(SLScriptReference{SLScriptApplication{expr.by, key.asText()}, {}});
        return true;
    }
    case Kind::It:
        if (tellTargets_.empty())
            return fail("\"it\" names nothing outside a tell block.", -1728);
        out = tellTargets_.back();
        return true;
    default:
        return evaluate(expr, out);
    }
}

bool SLScriptInterpreter::specifier(const SLScriptExpr& expr, SLScriptValue& out) {
    SLScriptValue container;
    if (expr.container) {
        if (!refer(*expr.container, container))
            return false;
    } else if (!tellTargets_.empty()) {
        container = tellTargets_.back();
    }
    if (!isReference(container))
        return fail("Can't get " + expr.term + (expr.container ? " of " + shown(container) : std::string()) +
                        ".",
                    -1728);
    SLScriptSpecifier step;
    step.term = expr.term;
    step.index = expr.index;
    step.negated = expr.negated;
    SLScriptValue key;
    if (expr.key && !evaluate(*expr.key, key))
        return false;
    switch (expr.form) {
    case SLScriptExpr::Form::Property:
        step.form = SLScriptSpecifier::Form::Property;
        break;
    case SLScriptExpr::Form::Index:
        step.form = SLScriptSpecifier::Form::Index;
        break;
    case SLScriptExpr::Form::Key:
        if (key.type() == SLScriptValue::Type::Number && key.asNumber() == std::trunc(key.asNumber())) {
            step.form = SLScriptSpecifier::Form::Index;
            step.index = static_cast<int64_t>(key.asNumber());
        } else if (key.type() == SLScriptValue::Type::Text) {
            step.form = SLScriptSpecifier::Form::Name;
            step.key = key.asText();
        } else {
            return fail("Can't get " + expr.term + " " + shown(key) + ".", -1728);
        }
        break;
    case SLScriptExpr::Form::Id:
        step.form = SLScriptSpecifier::Form::Id;
        step.key = key.stringValue().value_or(key.display());
        break;
    case SLScriptExpr::Form::Test:
        step.form = SLScriptSpecifier::Form::Test;
        step.key = expr.testProperty;
        step.expected = std::make_shared<SLScriptValue>(key);
        break;
    }
    out = SLScriptValue::reference(container.asReference().appended(std::move(step)));
    return true;
}

bool SLScriptInterpreter::truth(const SLScriptExpr& expr, bool& out) {
    SLScriptValue value;
    if (!evaluate(expr, value))
        return false;
    if (value.isBoolean()) {
        out = value.asBoolean();
        return true;
    }
    if (value.type() == SLScriptValue::Type::Text &&
        (value.asText() == "true" || value.asText() == "false")) {
        out = value.asText() == "true";
        return true;
    }
    return fail("Can't make " + shown(value) + " into type boolean.", -1700);
}

bool SLScriptInterpreter::binary(const SLScriptExpr& expr, SLScriptValue& out) {
    if (expr.kind == Kind::Or || expr.kind == Kind::And) {
        bool left = false;
        if (!truth(*expr.operand, left))
            return false;
        // Short-circuit: the right side is not evaluated once the left decides.
        if (left == (expr.kind == Kind::Or)) {
            out = SLScriptValue::boolean(left);
            return true;
        }
        bool right = false;
        if (!truth(*expr.other, right))
            return false;
        out = SLScriptValue::boolean(right);
        return true;
    }
    SLScriptValue left, right;
    if (!evaluate(*expr.operand, left) || !evaluate(*expr.other, right))
        return false;
    switch (expr.kind) {
    case Kind::Equal:
        out = SLScriptValue::boolean(left.equals(right));
        return true;
    case Kind::NotEqual:
        out = SLScriptValue::boolean(!left.equals(right));
        return true;
    case Kind::Concat:
        if (left.type() == SLScriptValue::Type::List) {
            std::vector<SLScriptValue> items = left.asList();
            if (right.type() == SLScriptValue::Type::List)
                items.insert(items.end(), right.asList().begin(), right.asList().end());
            else
                items.push_back(right);
            out = SLScriptValue::list(std::move(items));
        } else {
            out = SLScriptValue::text(left.display() + right.display());
        }
        return true;
    default:
        return fail("This expression is not supported.");
    }
}

bool SLScriptInterpreter::command(const SLScriptExpr& expr, SLScriptValue& out) {
    const std::string& name = expr.name;
    SLScriptValue direct;
    const bool refers = name == "activate" || name == "start" || name == "stop" || name == "exit slide show";
    if (expr.operand && !(refers ? refer(*expr.operand, direct) : evaluate(*expr.operand, direct)))
        return false;
    if (name == "get") {
        out = direct;
        return true;
    }
    if (name == "delay") {
        const double seconds = direct.type() == SLScriptValue::Type::Number ? direct.asNumber() : 0;
        if (direct.type() != SLScriptValue::Type::Number && direct.type() != SLScriptValue::Type::Nothing)
            return fail("Can't make " + shown(direct) + " into type number.", -1700);
        if (seconds > 0 && services_.delay)
            services_.delay(seconds);
        out = SLScriptValue();
        return true;
    }
    if (name == "do shell script") {
        if (direct.type() != SLScriptValue::Type::Text)
            return fail("Can't make " + shown(direct) + " into type text.", -1700);
        return answer(services_.shell ? services_.shell(direct.asText())
                                      : SLScriptAnswer::failure("No shell is available."),
                      out);
    }
    SLScriptCommand sent;
    sent.name = name;
    sent.direct = direct;
    if (name == "activate" && isReference(direct)) {
        sent.target = direct.asReference();
    } else if (!tellTargets_.empty()) {
        sent.target = tellTargets_.back().asReference();
    } else if (!isReference(direct)) {
        return fail("\"" + name + "\" has no application to go to: use it inside a tell block.", -1708);
    } else {
        sent.target = direct.asReference();
    }
    if (expr.other) {
        SLScriptValue modifiers;
        if (!evaluate(*expr.other, modifiers))
            return false;
        const std::vector<SLScriptValue> items = modifiers.type() == SLScriptValue::Type::List
                                                     ? modifiers.asList()
                                                     : std::vector<SLScriptValue>{modifiers};
        for (const SLScriptValue& item : items) {
            if (item.type() != SLScriptValue::Type::Constant)
                return fail("Can't use " + shown(item) + " as a key modifier.", -1700);
            sent.modifiers.push_back(item.asText());
        }
    }
    return send(std::move(sent), out);
}

bool SLScriptInterpreter::send(SLScriptCommand command, SLScriptValue& out) {
    return answer(desktop_.perform(command), out);
}

bool SLScriptInterpreter::answer(SLScriptAnswer answer, SLScriptValue& out) {
    if (answer.failed()) {
        error_ = *answer.error;
        return false;
    }
    out = std::move(answer.value);
    return true;
}

bool SLScriptInterpreter::fail(std::string message, int number) {
    error_ = SLScriptError{std::move(message), number};
    return false;
}
