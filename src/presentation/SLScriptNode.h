#pragma once

#include "presentation/SLScriptValue.h"

#include <memory>
#include <string>
#include <vector>

// The parsed form of a script: expressions and statements as the parser builds them and the
// interpreter walks them.

struct SLScriptExpr;
using SLScriptExprPtr = std::unique_ptr<SLScriptExpr>;

struct SLScriptExpr {
    enum class Kind {
        Literal,     // literal
        Variable,    // name
        Specifier,   // form, term; key (index, name or id; Test: the expected value); container
        Application, // by; key (name or id)
        It,          // the current tell target
        Not,         // operand
        Negate,      // operand
        Exists,      // operand
        Or,          // operand, other
        And,         // operand, other
        Equal,       // operand, other
        NotEqual,    // operand, other
        Concat,      // operand, other
        List,        // items
        Command,     // name; operand: the direct parameter; other: the "using" parameter
    };
    enum class Form { Property, Key, Index, Id, Test };

    Kind kind = Kind::Literal;
    int line = 0;
    SLScriptValue literal;
    std::string name;
    Form form = Form::Property;
    std::string term;
    std::string testProperty;
    bool negated = false;
    int64_t index = 0;
    SLScriptApplication::By by = SLScriptApplication::By::Name;
    SLScriptExprPtr key;
    SLScriptExprPtr container;
    SLScriptExprPtr operand;
    SLScriptExprPtr other;
    std::vector<SLScriptExprPtr> items;
};

struct SLScriptStatement {
    enum class Kind {
        Expression, // expr
        Set,        // variable, expr
        Tell,       // expr (the target), body
        If,         // expr (the condition), body, otherwise
        Try,        // body, otherwise (on error), variable (the error message, may be empty)
        Return,     // expr, may be null
        Error,      // expr, may be null
    };

    Kind kind = Kind::Expression;
    int line = 0;
    std::string variable;
    SLScriptExprPtr expr;
    std::vector<SLScriptStatement> body;
    std::vector<SLScriptStatement> otherwise;
};

struct SLScriptProgram {
    std::vector<SLScriptStatement> statements;
};
