#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SLScriptToken;

// The dictionary the runner understands: the applications' terms that the presentation scripts
// use, and a few neighbours. Terms may span several words ("slide show state black screen"); the
// longest one that matches wins.
class SLScriptTerms {
  public:
    enum class Kind { Property, Class, Constant, Command };
    struct Term {
        std::string_view words; // lower case, single blanks
        Kind kind;
        int wordCount;
    };

    // The longest term starting at tokens[at], if any.
    static std::optional<Term> match(const std::vector<SLScriptToken>& tokens, size_t at);
    // Words that are part of the language itself and never name a variable.
    static bool isReservedWord(std::string_view word);
    // The text a text constant stands for (`return`, `tab`, …).
    static std::optional<std::string> textConstant(std::string_view term);
};
