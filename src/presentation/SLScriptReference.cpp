#include "presentation/SLScriptReference.h"

#include "presentation/SLScriptValue.h"

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

std::string SLScriptApplication::describe() const {
    return by == By::Id ? "application id " + quoted(key) : "application " + quoted(key);
}

std::string SLScriptSpecifier::describe() const {
    switch (form) {
    case Form::Property:
        return term;
    case Form::Index:
        return index == -1 ? "last " + term : term + " " + std::to_string(index);
    case Form::Name:
        return term + " " + quoted(key);
    case Form::Id:
        return term + " id " + quoted(key);
    case Form::Test:
        return "first " + term + " where " + key + (negated ? " is not " : " is ") +
               (expected ? expected->display() : std::string("true"));
    }
    return term;
}

SLScriptReference SLScriptReference::appended(SLScriptSpecifier step) const {
    SLScriptReference inner = *this;
    inner.path.push_back(std::move(step));
    return inner;
}

std::string SLScriptReference::describe() const {
    std::string text;
    for (auto step = path.rbegin(); step != path.rend(); ++step)
        text += step->describe() + " of ";
    return text + application.describe();
}

bool SLScriptReference::isPropertyPath(std::initializer_list<const char*> terms) const {
    if (path.size() != terms.size())
        return false;
    size_t i = 0;
    for (const char* term : terms) {
        if (path[i].form != SLScriptSpecifier::Form::Property || path[i].term != term)
            return false;
        ++i;
    }
    return true;
}
