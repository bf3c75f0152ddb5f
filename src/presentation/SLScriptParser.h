#pragma once

#include "presentation/SLScriptLexer.h"
#include "presentation/SLScriptNode.h"
#include "presentation/SLScriptTerms.h"

#include <optional>
#include <set>
#include <string_view>

// Compiles a script text into statements, or fails with a message that names the line. Nesting
// is bounded, so no text, however deep, exhausts the stack; the work is linear in the text.
class SLScriptParser {
  public:
    static constexpr int kMaxDepth = 100;

    // The program, or nothing with error filled in.
    static std::optional<SLScriptProgram> compile(std::string_view source, SLScriptError& error);

  private:
    explicit SLScriptParser(std::vector<SLScriptToken> tokens) : tokens_(std::move(tokens)) {}

    class DepthGuard;

    // Statements
    bool block(std::vector<SLScriptStatement>& body, std::initializer_list<std::string_view> terminators);
    bool statement(SLScriptStatement& out);
    bool tellStatement(SLScriptStatement& out);
    bool setStatement(SLScriptStatement& out);
    bool ifStatement(SLScriptStatement& out);
    bool ifRest(SLScriptStatement& out);
    bool tryStatement(SLScriptStatement& out);
    bool endOf(std::string_view word);
    bool statementEnd();

    // Expressions, loosest first
    SLScriptExprPtr expression();
    SLScriptExprPtr orExpression();
    SLScriptExprPtr andExpression();
    SLScriptExprPtr notExpression();
    SLScriptExprPtr comparison();
    SLScriptExprPtr concatenation();
    SLScriptExprPtr unary();
    SLScriptExprPtr ofExpression();
    SLScriptExprPtr primary();
    SLScriptExprPtr termExpression(const SLScriptTerms::Term& term, int line);
    SLScriptExprPtr specifier(std::string term, int line);
    SLScriptExprPtr ordinal();
    bool test(SLScriptExpr& step);
    SLScriptExprPtr command(std::string_view name, int line);
    SLScriptExprPtr list(int line);
    SLScriptExprPtr binary(SLScriptExpr::Kind kind, SLScriptExprPtr left, SLScriptExprPtr right);

    // Tokens
    const SLScriptToken& peek(size_t ahead = 0) const;
    bool isWord(std::string_view word, size_t ahead = 0) const;
    bool isSymbol(char symbol) const;
    bool acceptWord(std::string_view word);
    bool startsExpression() const;
    void skipArticles();
    void skipLineEnds();
    bool fail(const std::string& what);
    bool expected(const std::string& what);
    std::string found() const;

    std::vector<SLScriptToken> tokens_;
    size_t pos_ = 0;
    int depth_ = 0;
    bool failed_ = false;
    SLScriptError error_;
    std::set<std::string> variables_;
};
