#pragma once

#include "presentation/SLScriptReference.h"

#include <optional>
#include <string>
#include <vector>

// A value of the script language: what expressions yield and scripts return. The runner's result
// is read only through booleanValue and stringValue.
class SLScriptValue {
  public:
    enum class Type { Nothing, Boolean, Number, Text, Constant, List, Reference };

    static SLScriptValue nothing() { return SLScriptValue(); }
    static SLScriptValue boolean(bool value);
    static SLScriptValue number(double value);
    static SLScriptValue text(std::string value);
    // An enumeration constant such as "slide show state running" or "command down".
    static SLScriptValue constant(std::string term);
    static SLScriptValue list(std::vector<SLScriptValue> items);
    static SLScriptValue reference(SLScriptReference reference);

    Type type() const { return type_; }
    bool isBoolean() const { return type_ == Type::Boolean; }
    bool asBoolean() const { return boolean_; }
    double asNumber() const { return number_; }
    // The text of a Text value, or the term of a Constant.
    const std::string& asText() const { return text_; }
    const std::vector<SLScriptValue>& asList() const { return list_; }
    const SLScriptReference& asReference() const { return reference_; }

    // True only for the boolean true.
    bool booleanValue() const;
    // Text for a text, a number or a truth value; nothing for the other types.
    std::optional<std::string> stringValue() const;
    // The value as a script would write it: true, 0.5, "text" unquoted, {a, b}.
    std::string display() const;

    // Equality as `is` compares: text without regard to case, numbers by value.
    bool equals(const SLScriptValue& other) const;

  private:
    Type type_ = Type::Nothing;
    bool boolean_ = false;
    double number_ = 0;
    std::string text_;
    std::vector<SLScriptValue> list_;
    SLScriptReference reference_;
};
