#include "presentation/SLScriptParser.h"

namespace {

using Kind = SLScriptExpr::Kind;
using TokenKind = SLScriptToken::Kind;

SLScriptExprPtr node(Kind kind, int line) {
    auto expr = std::make_unique<SLScriptExpr>();
    expr->kind = kind;
    expr->line = line;
    return expr;
}

} // namespace

// Counts nesting on the way down; past the bound the parse fails instead of recursing further.
class SLScriptParser::DepthGuard {
  public:
    explicit DepthGuard(SLScriptParser& parser) : parser_(parser) {
        if (++parser_.depth_ > kMaxDepth)
            parser_.fail("the script nests deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    ~DepthGuard() { --parser_.depth_; }
    bool tooDeep() const { return parser_.depth_ > kMaxDepth; }

  private:
    SLScriptParser& parser_;
};

std::optional<SLScriptProgram> SLScriptParser::compile(std::string_view source, SLScriptError& error) {
    bool ok = false;
    std::vector<SLScriptToken> tokens = SLScriptLexer::tokenize(source, error, ok);
    if (!ok)
        return std::nullopt;
    SLScriptParser parser(std::move(tokens));
    SLScriptProgram program;
    if (!parser.block(program.statements, {}) || parser.peek().kind != TokenKind::EndOfScript) {
        if (!parser.failed_)
            parser.expected("end of script");
        error = parser.error_;
        return std::nullopt;
    }
    return program;
}

// ---- statements

bool SLScriptParser::block(std::vector<SLScriptStatement>& body,
                           std::initializer_list<std::string_view> terminators) {
    while (true) {
        skipLineEnds();
        if (peek().kind == TokenKind::EndOfScript)
            return terminators.size() == 0 || expected("\"end\"");
        for (std::string_view word : terminators) {
            if (isWord(word))
                return true;
        }
        SLScriptStatement statement;
        if (!this->statement(statement) || !statementEnd())
            return false;
        body.push_back(std::move(statement));
    }
}

bool SLScriptParser::statement(SLScriptStatement& out) {
    DepthGuard guard(*this);
    if (guard.tooDeep())
        return false;
    out.line = peek().line;
    if (acceptWord("tell"))
        return tellStatement(out);
    if (acceptWord("set"))
        return setStatement(out);
    if (acceptWord("if"))
        return ifStatement(out);
    if (acceptWord("try"))
        return tryStatement(out);
    if (acceptWord("return")) {
        out.kind = SLScriptStatement::Kind::Return;
        if (startsExpression())
            out.expr = expression();
        return !failed_;
    }
    if (acceptWord("error")) {
        out.kind = SLScriptStatement::Kind::Error;
        if (startsExpression())
            out.expr = expression();
        return !failed_;
    }
    if (isWord("end") || isWord("else") || isWord("on") || isWord("then") || isWord("to"))
        return expected("a statement");
    out.kind = SLScriptStatement::Kind::Expression;
    out.expr = expression();
    return !failed_;
}

bool SLScriptParser::statementEnd() {
    const TokenKind kind = peek().kind;
    if (kind == TokenKind::EndOfLine) {
        ++pos_;
        return true;
    }
    return kind == TokenKind::EndOfScript || expected("end of line");
}

bool SLScriptParser::tellStatement(SLScriptStatement& out) {
    out.kind = SLScriptStatement::Kind::Tell;
    out.expr = expression();
    if (failed_)
        return false;
    if (acceptWord("to")) {
        SLScriptStatement inner;
        if (!statement(inner))
            return false;
        out.body.push_back(std::move(inner));
        return true;
    }
    if (peek().kind != TokenKind::EndOfLine)
        return expected("\"to\" or end of line");
    return block(out.body, {"end"}) && endOf("tell");
}

bool SLScriptParser::setStatement(SLScriptStatement& out) {
    out.kind = SLScriptStatement::Kind::Set;
    const SLScriptToken& name = peek();
    if (name.kind != TokenKind::Word || SLScriptTerms::isReservedWord(name.text) ||
        SLScriptTerms::match(tokens_, pos_))
        return expected("a variable name");
    out.variable = name.text;
    ++pos_;
    if (!acceptWord("to"))
        return expected("\"to\"");
    out.expr = expression();
    // Declared after its value, so `set x to x` still needs an earlier x.
    variables_.insert(out.variable);
    return !failed_;
}

bool SLScriptParser::ifStatement(SLScriptStatement& out) {
    out.kind = SLScriptStatement::Kind::If;
    out.expr = expression();
    if (failed_)
        return false;
    if (!acceptWord("then"))
        return expected("\"then\"");
    if (peek().kind != TokenKind::EndOfLine) {
        SLScriptStatement inner;
        if (!statement(inner))
            return false;
        out.body.push_back(std::move(inner));
        return true;
    }
    return ifRest(out);
}

// After "then" and its line end: the branches up to the shared "end if".
bool SLScriptParser::ifRest(SLScriptStatement& out) {
    if (!block(out.body, {"else", "end"}))
        return false;
    if (!acceptWord("else"))
        return endOf("if");
    if (acceptWord("if")) {
        DepthGuard guard(*this);
        if (guard.tooDeep())
            return false;
        SLScriptStatement elseIf;
        elseIf.kind = SLScriptStatement::Kind::If;
        elseIf.line = peek().line;
        elseIf.expr = expression();
        if (failed_)
            return false;
        if (!acceptWord("then"))
            return expected("\"then\"");
        if (peek().kind != TokenKind::EndOfLine)
            return expected("end of line");
        if (!ifRest(elseIf))
            return false;
        out.otherwise.push_back(std::move(elseIf));
        return true;
    }
    if (peek().kind != TokenKind::EndOfLine)
        return expected("end of line");
    return block(out.otherwise, {"end"}) && endOf("if");
}

bool SLScriptParser::tryStatement(SLScriptStatement& out) {
    out.kind = SLScriptStatement::Kind::Try;
    if (peek().kind != TokenKind::EndOfLine)
        return expected("end of line");
    if (!block(out.body, {"on", "end"}))
        return false;
    if (acceptWord("on")) {
        if (!acceptWord("error"))
            return expected("\"error\"");
        const SLScriptToken& name = peek();
        if (name.kind == TokenKind::Word && !SLScriptTerms::isReservedWord(name.text) &&
            !SLScriptTerms::match(tokens_, pos_)) {
            out.variable = name.text;
            variables_.insert(out.variable);
            ++pos_;
        }
        if (peek().kind != TokenKind::EndOfLine)
            return expected("end of line");
        if (!block(out.otherwise, {"end"}))
            return false;
    }
    return endOf("try");
}

// "end" followed by the block's own word, or by nothing.
bool SLScriptParser::endOf(std::string_view word) {
    if (!acceptWord("end"))
        return expected("\"end " + std::string(word) + "\"");
    if (peek().kind == TokenKind::Word && peek().text != word &&
        (peek().text == "tell" || peek().text == "if" || peek().text == "try"))
        return expected("\"end " + std::string(word) + "\"");
    acceptWord(word);
    return true;
}

// ---- expressions

SLScriptExprPtr SLScriptParser::expression() {
    DepthGuard guard(*this);
    if (guard.tooDeep())
        return nullptr;
    return orExpression();
}

SLScriptExprPtr SLScriptParser::binary(Kind kind, SLScriptExprPtr left, SLScriptExprPtr right) {
    if (failed_ || !left || !right)
        return nullptr;
    auto expr = node(kind, left->line);
    expr->operand = std::move(left);
    expr->other = std::move(right);
    return expr;
}

SLScriptExprPtr SLScriptParser::orExpression() {
    SLScriptExprPtr left = andExpression();
    while (left && acceptWord("or"))
        left = binary(Kind::Or, std::move(left), andExpression());
    return left;
}

SLScriptExprPtr SLScriptParser::andExpression() {
    SLScriptExprPtr left = notExpression();
    while (left && acceptWord("and"))
        left = binary(Kind::And, std::move(left), notExpression());
    return left;
}

SLScriptExprPtr SLScriptParser::notExpression() {
    if (!isWord("not"))
        return comparison();
    DepthGuard guard(*this);
    if (guard.tooDeep())
        return nullptr;
    const int line = peek().line;
    ++pos_;
    SLScriptExprPtr operand = notExpression();
    if (!operand)
        return nullptr;
    auto expr = node(Kind::Not, line);
    expr->operand = std::move(operand);
    return expr;
}

SLScriptExprPtr SLScriptParser::comparison() {
    SLScriptExprPtr left = concatenation();
    if (!left)
        return nullptr;
    Kind kind = Kind::Equal;
    if (acceptWord("is")) {
        if (acceptWord("not"))
            kind = Kind::NotEqual;
        if (acceptWord("equal"))
            acceptWord("to");
    } else if (acceptWord("equals")) {
    } else if (isSymbol('=')) {
        ++pos_;
    } else {
        return left;
    }
    return binary(kind, std::move(left), concatenation());
}

SLScriptExprPtr SLScriptParser::concatenation() {
    SLScriptExprPtr left = unary();
    while (left && isSymbol('&')) {
        ++pos_;
        left = binary(Kind::Concat, std::move(left), unary());
    }
    return left;
}

SLScriptExprPtr SLScriptParser::unary() {
    DepthGuard guard(*this);
    if (guard.tooDeep())
        return nullptr;
    const int line = peek().line;
    Kind kind;
    if (isSymbol('-')) {
        kind = Kind::Negate;
    } else if (isWord("exists")) {
        kind = Kind::Exists;
    } else {
        return ofExpression();
    }
    ++pos_;
    SLScriptExprPtr operand = unary();
    if (!operand)
        return nullptr;
    auto expr = node(kind, line);
    expr->operand = std::move(operand);
    return expr;
}

// `a of b of c` reads inward to outward: a's container is (b of c).
SLScriptExprPtr SLScriptParser::ofExpression() {
    SLScriptExprPtr inner = primary();
    if (!inner || !(isWord("of") || isWord("in")))
        return inner;
    if (inner->kind != Kind::Specifier || inner->container) {
        fail("\"of\" must follow a property or an element");
        return nullptr;
    }
    ++pos_;
    DepthGuard guard(*this);
    if (guard.tooDeep())
        return nullptr;
    inner->container = ofExpression();
    return inner->container ? std::move(inner) : nullptr;
}

SLScriptExprPtr SLScriptParser::primary() {
    skipArticles();
    const SLScriptToken& token = peek();
    const int line = token.line;
    if (token.kind == TokenKind::String || token.kind == TokenKind::Number) {
        auto expr = node(Kind::Literal, line);
        expr->literal = token.kind == TokenKind::String ? SLScriptValue::text(token.text)
                                                        : SLScriptValue::number(token.number);
        ++pos_;
        return expr;
    }
    if (isSymbol('(')) {
        ++pos_;
        SLScriptExprPtr inner = expression();
        if (inner && !isSymbol(')')) {
            expected("\")\"");
            return nullptr;
        }
        ++pos_;
        return inner;
    }
    if (isSymbol('{'))
        return list(line);
    if (token.kind != TokenKind::Word) {
        expected("an expression");
        return nullptr;
    }
    if (std::optional<SLScriptTerms::Term> term = SLScriptTerms::match(tokens_, pos_))
        return termExpression(*term, line);
    if (acceptWord("true") || acceptWord("false")) {
        auto expr = node(Kind::Literal, line);
        expr->literal = SLScriptValue::boolean(tokens_[pos_ - 1].text == "true");
        return expr;
    }
    if (acceptWord("it") || acceptWord("me"))
        return node(Kind::It, line);
    if (acceptWord("application")) {
        auto expr = node(Kind::Application, line);
        if (acceptWord("id"))
            expr->by = SLScriptApplication::By::Id;
        expr->key = primary();
        return expr->key ? std::move(expr) : nullptr;
    }
    if (isWord("first") || isWord("front") || isWord("last"))
        return ordinal();
    if (SLScriptTerms::isReservedWord(token.text)) {
        expected("an expression");
        return nullptr;
    }
    if (!variables_.count(token.text)) {
        fail("unknown word \"" + token.spelling + "\" (not a term and not a variable set before)");
        return nullptr;
    }
    auto expr = node(Kind::Variable, line);
    expr->name = token.text;
    ++pos_;
    return expr;
}

SLScriptExprPtr SLScriptParser::termExpression(const SLScriptTerms::Term& term, int line) {
    pos_ += static_cast<size_t>(term.wordCount);
    const std::string words(term.words);
    switch (term.kind) {
    case SLScriptTerms::Kind::Constant: {
        auto expr = node(Kind::Literal, line);
        const std::optional<std::string> text = SLScriptTerms::textConstant(words);
        expr->literal = text ? SLScriptValue::text(*text) : SLScriptValue::constant(words);
        return expr;
    }
    case SLScriptTerms::Kind::Command:
        return command(term.words, line);
    case SLScriptTerms::Kind::Property:
    case SLScriptTerms::Kind::Class:
        return specifier(words, line);
    }
    return nullptr;
}

// A term followed by what picks one element (`document window 1`, `process "Keynote"`,
// `application file id appID`, `document n`), or a property on its own.
SLScriptExprPtr SLScriptParser::specifier(std::string term, int line) {
    auto expr = node(Kind::Specifier, line);
    expr->term = std::move(term);
    const SLScriptToken& next = peek();
    if (next.kind == TokenKind::Number || next.kind == TokenKind::String) {
        expr->form = SLScriptExpr::Form::Key;
        expr->key = primary();
    } else if (acceptWord("id")) {
        expr->form = SLScriptExpr::Form::Id;
        expr->key = primary();
    } else if (next.kind == TokenKind::Word && variables_.count(next.text) &&
               !SLScriptTerms::match(tokens_, pos_)) {
        expr->form = SLScriptExpr::Form::Key;
        expr->key = primary();
    } else {
        expr->form = SLScriptExpr::Form::Property;
        return expr;
    }
    return expr->key ? std::move(expr) : nullptr;
}

// `first process where it is frontmost`, `front document`, `last window`.
SLScriptExprPtr SLScriptParser::ordinal() {
    const int line = peek().line;
    const std::string word = peek().text;
    ++pos_;
    const std::optional<SLScriptTerms::Term> term = SLScriptTerms::match(tokens_, pos_);
    if (!term || term->kind != SLScriptTerms::Kind::Class) {
        expected("an element class after \"" + word + "\"");
        return nullptr;
    }
    pos_ += static_cast<size_t>(term->wordCount);
    auto expr = node(Kind::Specifier, line);
    expr->term = std::string(term->words);
    expr->form = SLScriptExpr::Form::Index;
    expr->index = word == "last" ? -1 : 1;
    if (word == "first" && (acceptWord("where") || acceptWord("whose"))) {
        expr->form = SLScriptExpr::Form::Test;
        if (!test(*expr))
            return nullptr;
    }
    return expr;
}

// The test of a filter: `it is frontmost`, `frontmost is true`, `name of it is "Keynote"`.
bool SLScriptParser::test(SLScriptExpr& step) {
    const int line = peek().line;
    const bool startsWithIt = acceptWord("it");
    if (startsWithIt && !acceptWord("is"))
        return expected("\"is\"");
    step.negated = startsWithIt && acceptWord("not");
    const std::optional<SLScriptTerms::Term> term = SLScriptTerms::match(tokens_, pos_);
    if (!term || term->kind != SLScriptTerms::Kind::Property)
        return expected("a property in the test");
    pos_ += static_cast<size_t>(term->wordCount);
    step.testProperty = std::string(term->words);
    if (!startsWithIt) {
        if (acceptWord("of") && !acceptWord("it"))
            return expected("\"it\"");
        if (acceptWord("is")) {
            step.negated = acceptWord("not");
        } else if (isSymbol('=')) {
            ++pos_;
        } else {
            step.key = node(Kind::Literal, line);
            step.key->literal = SLScriptValue::boolean(true);
            return true;
        }
        step.key = concatenation();
        return step.key != nullptr;
    }
    step.key = node(Kind::Literal, line);
    step.key->literal = SLScriptValue::boolean(true);
    return true;
}

SLScriptExprPtr SLScriptParser::command(std::string_view name, int line) {
    auto expr = node(Kind::Command, line);
    expr->name = std::string(name);
    const bool needsParameter = name == "get" || name == "do shell script" || name == "keystroke";
    if (startsExpression()) {
        expr->operand = expression();
        if (!expr->operand)
            return nullptr;
    } else if (needsParameter) {
        expected("a parameter for \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (name == "keystroke" && acceptWord("using")) {
        expr->other = unary();
        if (!expr->other)
            return nullptr;
    }
    return expr;
}

SLScriptExprPtr SLScriptParser::list(int line) {
    ++pos_; // "{"
    auto expr = node(Kind::List, line);
    if (isSymbol('}')) {
        ++pos_;
        return expr;
    }
    while (true) {
        SLScriptExprPtr item = expression();
        if (!item)
            return nullptr;
        expr->items.push_back(std::move(item));
        if (isSymbol('}')) {
            ++pos_;
            return expr;
        }
        if (!isSymbol(',')) {
            expected("\",\" or \"}\"");
            return nullptr;
        }
        ++pos_;
    }
}

// ---- tokens

const SLScriptToken& SLScriptParser::peek(size_t ahead) const {
    const size_t at = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[at];
}

bool SLScriptParser::isWord(std::string_view word, size_t ahead) const {
    const SLScriptToken& token = peek(ahead);
    return token.kind == TokenKind::Word && token.text == word;
}

bool SLScriptParser::isSymbol(char symbol) const {
    const SLScriptToken& token = peek();
    return token.kind == TokenKind::Symbol && token.text[0] == symbol;
}

bool SLScriptParser::acceptWord(std::string_view word) {
    if (!isWord(word))
        return false;
    ++pos_;
    return true;
}

// Whether the next token can begin an expression (so an optional parameter follows).
bool SLScriptParser::startsExpression() const {
    const SLScriptToken& token = peek();
    switch (token.kind) {
    case TokenKind::String:
    case TokenKind::Number:
        return true;
    case TokenKind::Symbol:
        return token.text == "(" || token.text == "{" || token.text == "-";
    case TokenKind::Word:
        for (std::string_view stop : {"to", "then", "else", "end", "of", "in", "using", "is", "or", "and",
                                      "where", "whose", "on", "equals"}) {
            if (token.text == stop)
                return false;
        }
        return true;
    default:
        return false;
    }
}

void SLScriptParser::skipArticles() {
    while (isWord("the"))
        ++pos_;
}

void SLScriptParser::skipLineEnds() {
    while (peek().kind == TokenKind::EndOfLine)
        ++pos_;
}

bool SLScriptParser::fail(const std::string& what) {
    if (!failed_) {
        failed_ = true;
        error_.number = -2741;
        error_.message = "Syntax error on line " + std::to_string(peek().line) + ": " + what + ".";
    }
    return false;
}

bool SLScriptParser::expected(const std::string& what) {
    return fail("expected " + what + " but found " + found());
}

std::string SLScriptParser::found() const {
    const SLScriptToken& token = peek();
    switch (token.kind) {
    case TokenKind::EndOfLine:
    case TokenKind::EndOfScript:
        return token.spelling;
    case TokenKind::String:
        return "the text " + token.spelling;
    default:
        return "\"" + token.spelling + "\"";
    }
}
