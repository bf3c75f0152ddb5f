#include "presentation/SLScriptLexer.h"

#include <cctype>
#include <cstdlib>

namespace {

bool isWordStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}

bool isWordChar(unsigned char c) {
    return isWordStart(c) || std::isdigit(c);
}

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

class Scanner {
  public:
    Scanner(std::string_view source, SLScriptError& error) : source_(source), error_(error) {}

    bool run(std::vector<SLScriptToken>& tokens) {
        while (pos_ < source_.size()) {
            const unsigned char c = static_cast<unsigned char>(source_[pos_]);
            if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '\n' || c == '\r') {
                lineEnd(tokens);
            } else if (startsWith("--") || c == '#') {
                skipToLineEnd();
            } else if (startsWith("(*")) {
                if (!skipBlockComment())
                    return fail("Expected \"*)\" but found end of script.");
            } else if (startsWith("\xC2\xAC")) { // "¬" continues the statement on the next line
                pos_ += 2;
                skipBlanks();
                if (pos_ < source_.size() && (source_[pos_] == '\n' || source_[pos_] == '\r'))
                    skipOneLineEnd();
            } else if (c == '"') {
                if (!string(tokens))
                    return false;
            } else if (std::isdigit(c) || (c == '.' && pos_ + 1 < source_.size() &&
                                           std::isdigit(static_cast<unsigned char>(source_[pos_ + 1])))) {
                number(tokens);
            } else if (isWordStart(c)) {
                word(tokens);
            } else if (std::string_view("(){},=&-").find(static_cast<char>(c)) != std::string_view::npos) {
                push(tokens, SLScriptToken::Kind::Symbol, std::string(1, static_cast<char>(c)),
                     std::string(1, static_cast<char>(c)));
                ++pos_;
            } else {
                return fail("Syntax error: unknown character \"" + std::string(1, static_cast<char>(c)) +
                            "\" on line " + std::to_string(line_) + ".");
            }
        }
        push(tokens, SLScriptToken::Kind::EndOfScript, "", "end of script");
        return true;
    }

  private:
    bool startsWith(std::string_view prefix) const { return source_.substr(pos_, prefix.size()) == prefix; }

    void skipBlanks() {
        while (pos_ < source_.size() && (source_[pos_] == ' ' || source_[pos_] == '\t'))
            ++pos_;
    }

    void skipOneLineEnd() {
        if (source_[pos_] == '\r' && pos_ + 1 < source_.size() && source_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
    }

    void lineEnd(std::vector<SLScriptToken>& tokens) {
        skipOneLineEnd();
        if (!tokens.empty() && tokens.back().kind != SLScriptToken::Kind::EndOfLine)
            push(tokens, SLScriptToken::Kind::EndOfLine, "", "end of line");
    }

    void skipToLineEnd() {
        while (pos_ < source_.size() && source_[pos_] != '\n' && source_[pos_] != '\r')
            ++pos_;
    }

    // Block comments nest; the depth is a counter, not recursion.
    bool skipBlockComment() {
        size_t depth = 0;
        while (pos_ < source_.size()) {
            if (startsWith("(*")) {
                ++depth;
                pos_ += 2;
            } else if (startsWith("*)")) {
                pos_ += 2;
                if (--depth == 0)
                    return true;
            } else {
                if (source_[pos_] == '\n')
                    ++line_;
                ++pos_;
            }
        }
        return false;
    }

    bool string(std::vector<SLScriptToken>& tokens) {
        const size_t start = pos_++;
        std::string text;
        while (pos_ < source_.size() && source_[pos_] != '"') {
            char c = source_[pos_++];
            if (c == '\\' && pos_ < source_.size()) {
                const char escaped = source_[pos_++];
                c = escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
            } else if (c == '\n') {
                ++line_;
            }
            text += c;
        }
        if (pos_ >= source_.size())
            return fail("Expected '\"' but found end of script (the string on line " +
                        std::to_string(lineOf(start)) + " has no closing quote).");
        ++pos_;
        push(tokens, SLScriptToken::Kind::String, std::move(text),
             std::string(source_.substr(start, std::min<size_t>(pos_ - start, 40))));
        return true;
    }

    void number(std::vector<SLScriptToken>& tokens) {
        const size_t start = pos_;
        while (pos_ < source_.size() &&
               (std::isdigit(static_cast<unsigned char>(source_[pos_])) || source_[pos_] == '.'))
            ++pos_;
        if (pos_ < source_.size() && (source_[pos_] == 'e' || source_[pos_] == 'E')) {
            size_t exponent = pos_ + 1;
            if (exponent < source_.size() && (source_[exponent] == '+' || source_[exponent] == '-'))
                ++exponent;
            if (exponent < source_.size() && std::isdigit(static_cast<unsigned char>(source_[exponent]))) {
                pos_ = exponent;
                while (pos_ < source_.size() && std::isdigit(static_cast<unsigned char>(source_[pos_])))
                    ++pos_;
            }
        }
        const std::string spelling(source_.substr(start, pos_ - start));
        SLScriptToken token;
        token.kind = SLScriptToken::Kind::Number;
        token.text = spelling;
        token.spelling = spelling;
        token.number = std::strtod(spelling.c_str(), nullptr);
        token.line = line_;
        tokens.push_back(std::move(token));
    }

    void word(std::vector<SLScriptToken>& tokens) {
        const size_t start = pos_;
        while (pos_ < source_.size() && isWordChar(static_cast<unsigned char>(source_[pos_])))
            ++pos_;
        const std::string_view spelling = source_.substr(start, pos_ - start);
        push(tokens, SLScriptToken::Kind::Word, lowered(spelling), std::string(spelling));
    }

    void push(std::vector<SLScriptToken>& tokens, SLScriptToken::Kind kind, std::string text,
              std::string spelling) {
        SLScriptToken token;
        token.kind = kind;
        token.text = std::move(text);
        token.spelling = std::move(spelling);
        token.line = line_;
        tokens.push_back(std::move(token));
    }

    int lineOf(size_t offset) const {
        int line = 1;
        for (size_t i = 0; i < offset; ++i)
            line += source_[i] == '\n';
        return line;
    }

    bool fail(std::string message) {
        error_.message = std::move(message);
        error_.number = -2741;
        return false;
    }

    std::string_view source_;
    SLScriptError& error_;
    size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

std::vector<SLScriptToken> SLScriptLexer::tokenize(std::string_view source, SLScriptError& error, bool& ok) {
    std::vector<SLScriptToken> tokens;
    ok = Scanner(source, error).run(tokens);
    return tokens;
}
