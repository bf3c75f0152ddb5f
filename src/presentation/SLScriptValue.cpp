#include "presentation/SLScriptValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

bool sameTextIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string numberText(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

} // namespace

SLScriptValue SLScriptValue::boolean(bool value) {
    SLScriptValue v;
    v.type_ = Type::Boolean;
    v.boolean_ = value;
    return v;
}

SLScriptValue SLScriptValue::number(double value) {
    SLScriptValue v;
    v.type_ = Type::Number;
    v.number_ = value;
    return v;
}

SLScriptValue SLScriptValue::text(std::string value) {
    SLScriptValue v;
    v.type_ = Type::Text;
    v.text_ = std::move(value);
    return v;
}

SLScriptValue SLScriptValue::constant(std::string term) {
    SLScriptValue v;
    v.type_ = Type::Constant;
    v.text_ = std::move(term);
    return v;
}

SLScriptValue SLScriptValue::list(std::vector<SLScriptValue> items) {
    SLScriptValue v;
    v.type_ = Type::List;
    v.list_ = std::move(items);
    return v;
}

SLScriptValue SLScriptValue::reference(SLScriptReference reference) {
    SLScriptValue v;
    v.type_ = Type::Reference;
    v.reference_ = std::move(reference);
    return v;
}

bool SLScriptValue::booleanValue() const {
    return type_ == Type::Boolean && boolean_;
}

std::optional<std::string> SLScriptValue::stringValue() const {
    switch (type_) {
    case Type::Text:
        return text_;
    case Type::Number:
    case Type::Boolean:
        return display();
    default:
        return std::nullopt;
    }
}

std::string SLScriptValue::display() const {
    switch (type_) {
    case Type::Nothing:
        return "";
    case Type::Boolean:
        return boolean_ ? "true" : "false";
    case Type::Number:
        return numberText(number_);
    case Type::Text:
    case Type::Constant:
        return text_;
    case Type::List: {
        std::string text = "{";
        for (size_t i = 0; i < list_.size(); ++i)
            text += (i ? ", " : "") +
                    (list_[i].type_ == Type::Text ? quoted(list_[i].text_) : list_[i].display());
        return text + "}";
    }
    case Type::Reference:
        return reference_.describe();
    }
    return "";
}

bool SLScriptValue::equals(const SLScriptValue& other) const {
    if (type_ != other.type_)
        return false;
    switch (type_) {
    case Type::Nothing:
        return true;
    case Type::Boolean:
        return boolean_ == other.boolean_;
    case Type::Number:
        return number_ == other.number_;
    case Type::Text:
    case Type::Constant:
        return sameTextIgnoringCase(text_, other.text_);
    case Type::List:
        return list_.size() == other.list_.size() &&
               std::equal(list_.begin(), list_.end(), other.list_.begin(),
                          [](const SLScriptValue& a, const SLScriptValue& b) { return a.equals(b); });
    case Type::Reference:
        return reference_.describe() == other.reference_.describe();
    }
    return false;
}
