#include "presentation/SLScriptTerms.h"

#include "presentation/SLScriptLexer.h"

#include <algorithm>
#include <array>

namespace {

using Kind = SLScriptTerms::Kind;

struct Entry {
    std::string_view words;
    Kind kind;
};

// Keep longer terms anywhere in the table: matching tries every entry.
constexpr std::array kTerms{
    // properties
    Entry{"running", Kind::Property},
    Entry{"name", Kind::Property},
    Entry{"version", Kind::Property},
    Entry{"playing", Kind::Property},
    Entry{"frontmost", Kind::Property},
    Entry{"visible", Kind::Property},
    Entry{"slide state", Kind::Property},
    Entry{"slide show view", Kind::Property},
    Entry{"slide show window", Kind::Property},
    Entry{"slide show settings", Kind::Property},
    Entry{"active presentation", Kind::Property},
    Entry{"bundle identifier", Kind::Property},
    Entry{"unix id", Kind::Property},
    // element classes
    Entry{"application file", Kind::Class},
    Entry{"application process", Kind::Class},
    Entry{"document window", Kind::Class},
    Entry{"document", Kind::Class},
    Entry{"presentation", Kind::Class},
    Entry{"process", Kind::Class},
    Entry{"window", Kind::Class},
    // enumeration constants
    Entry{"slide show state running", Kind::Constant},
    Entry{"slide show state paused", Kind::Constant},
    Entry{"slide show state black screen", Kind::Constant},
    Entry{"slide show state white screen", Kind::Constant},
    Entry{"slide show state done", Kind::Constant},
    Entry{"command down", Kind::Constant},
    Entry{"control down", Kind::Constant},
    Entry{"option down", Kind::Constant},
    Entry{"shift down", Kind::Constant},
    Entry{"missing value", Kind::Constant},
    Entry{"return", Kind::Constant},
    Entry{"linefeed", Kind::Constant},
    Entry{"tab", Kind::Constant},
    Entry{"space", Kind::Constant},
    Entry{"quote", Kind::Constant},
    // commands
    Entry{"activate", Kind::Command},
    Entry{"start", Kind::Command},
    Entry{"stop", Kind::Command},
    Entry{"exit slide show", Kind::Command},
    Entry{"keystroke", Kind::Command},
    Entry{"delay", Kind::Command},
    Entry{"get", Kind::Command},
    Entry{"do shell script", Kind::Command},
};

constexpr std::array<std::string_view, 33> kReserved{
    "tell",  "to", "end", "set", "if",   "then",  "else",        "try",   "on",    "error", "return",
    "of",    "in", "is",  "not", "or",   "and",   "exists",      "first", "last",  "front", "where",
    "whose", "it", "me",  "the", "true", "false", "application", "id",    "using", "equal", "equals",
};

int wordCount(std::string_view words) {
    return static_cast<int>(std::count(words.begin(), words.end(), ' ')) + 1;
}

bool matchesAt(std::string_view words, const std::vector<SLScriptToken>& tokens, size_t at) {
    size_t begin = 0;
    while (begin <= words.size()) {
        const size_t end = std::min(words.find(' ', begin), words.size());
        if (at >= tokens.size() || tokens[at].kind != SLScriptToken::Kind::Word ||
            tokens[at].text != words.substr(begin, end - begin))
            return false;
        ++at;
        begin = end + 1;
    }
    return true;
}

} // namespace

std::optional<SLScriptTerms::Term> SLScriptTerms::match(const std::vector<SLScriptToken>& tokens, size_t at) {
    std::optional<Term> best;
    if (at >= tokens.size() || tokens[at].kind != SLScriptToken::Kind::Word)
        return best;
    for (const Entry& entry : kTerms) {
        const int count = wordCount(entry.words);
        if ((!best || count > best->wordCount) && matchesAt(entry.words, tokens, at))
            best = Term{entry.words, entry.kind, count};
    }
    return best;
}

bool SLScriptTerms::isReservedWord(std::string_view word) {
    return std::find(kReserved.begin(), kReserved.end(), word) != kReserved.end();
}

std::optional<std::string> SLScriptTerms::textConstant(std::string_view term) {
    if (term == "return")
        return std::string("\r");
    if (term == "linefeed")
        return std::string("\n");
    if (term == "tab")
        return std::string("\t");
    if (term == "space")
        return std::string(" ");
    if (term == "quote")
        return std::string("\"");
    return std::nullopt;
}
