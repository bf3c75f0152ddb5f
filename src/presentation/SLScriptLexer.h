#pragma once

#include "presentation/SLScriptAnswer.h"

#include <string>
#include <string_view>
#include <vector>

struct SLScriptToken {
    enum class Kind { Word, String, Number, Symbol, EndOfLine, EndOfScript };
    Kind kind = Kind::EndOfScript;
    std::string text;     // Word: lower case; String: the decoded text; Symbol: the character
    std::string spelling; // as written, for messages
    double number = 0;
    int line = 1;
};

// Splits a script into tokens. Comments (`--` and `#` to the end of the line, `(* … *)` nested)
// vanish, runs of line ends become one EndOfLine. Works in one pass over the text.
class SLScriptLexer {
  public:
    // The tokens, ending with EndOfScript; or the compile error.
    static std::vector<SLScriptToken> tokenize(std::string_view source, SLScriptError& error, bool& ok);
};
