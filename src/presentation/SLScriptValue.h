#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SLScriptValue;

// An application as a script names it: `application "Keynote"` or `application id "com.…"`.
struct SLScriptApplication {
    enum class By { Name, Id };
    By by = By::Name;
    std::string key;

    std::string describe() const;
};

// One step of an object path inside an application: a property (`slide state`), an element by
// index, name or id (`document window 1`, `process "Keynote"`), or the first element that passes
// a test (`first process where it is frontmost`).
struct SLScriptSpecifier {
    enum class Form { Property, Index, Name, Id, Test };
    Form form = Form::Property;
    std::string term;     // the dictionary term, lower case: "slide show view", "process"
    int64_t index = 0;    // Index: 1 is the first, -1 the last
    std::string key;      // Name, Id: the text; Test: the tested property
    bool negated = false; // Test: "is not"
    std::shared_ptr<const SLScriptValue> expected; // Test: the value the property is compared with

    std::string describe() const;
};

// An object inside an application, outermost step first; an empty path is the application.
struct SLScriptReference {
    SLScriptApplication application;
    std::vector<SLScriptSpecifier> path;

    // The path with one more step inside.
    SLScriptReference appended(SLScriptSpecifier step) const;
    // "slide state of slide show view of application \"Microsoft PowerPoint\"".
    std::string describe() const;
    // Whether the path is exactly these property terms, outermost first.
    bool isPropertyPath(std::initializer_list<const char*> terms) const;
};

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
