#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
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
