#pragma once

#include "presentation/SLScriptValue.h"

#include <optional>
#include <string>

// A failure while compiling or running: the message is what the user sees. A script may raise an
// error without a message (`error` alone).
struct SLScriptError {
    std::optional<std::string> message;
    int number = -2700;
};

// What a bridge answers: a value, or an error.
struct SLScriptAnswer {
    SLScriptValue value;
    std::optional<SLScriptError> error;

    static SLScriptAnswer ok(SLScriptValue value) { return {std::move(value), std::nullopt}; }
    static SLScriptAnswer failure(std::string message, int number = -2700) {
        return {SLScriptValue(), SLScriptError{std::move(message), number}};
    }
    bool failed() const { return error.has_value(); }
};
