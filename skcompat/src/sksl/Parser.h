#pragma once

#include "src/sksl/IRBuilder.h"
#include "src/sksl/Lexer.h"

#include <optional>
#include <string_view>
#include <vector>

namespace skc::sksl {

// Reads a runtime effect's text by recursive descent, handing each construct to the IRBuilder as
// soon as it is read, as skia does; so errors come in skia's order. The first syntax error ends
// the parse.
class Parser {
public:
    Parser(std::string_view text, IRBuilder& builder) : fText(text), fLexer(text), fBuilder(builder) {}

    void parseProgram();

private:
    // Tokens.
    Token nextRawToken();
    Token nextToken();
    Token peek(int ahead = 0);
    bool checkNext(TokenKind kind, Token* out = nullptr);
    bool expect(TokenKind kind, const char* expected, Token* out = nullptr);
    bool expectIdentifier(Token* out);
    // A mistake skia reads past: reported, the token taken all the same, and the parse goes on.
    bool expectOrSkip(TokenKind kind, const char* expected);
    std::string_view text(Token t) const { return fText.substr(t.offset, t.length); }
    Position position(Token t) const { return {t.offset, t.offset + t.length}; }
    void syntaxError(Token found, const std::string& expected);
    void reportExpected(Token found, const std::string& expected);
    // The end of the last token consumed.
    int32_t lastEnd() const { return fLastEnd; }

    // Nesting, counted as skia counts it: statements, blocks, parentheses, operators (held while
    // their right side is read) and postfix suffixes each add a level; past kMaxDepth the parse
    // fails at the next token. A Depth gives its levels back when it goes out of scope.
    static constexpr int kMaxDepth = 50;
    class Depth {
    public:
        explicit Depth(Parser* parser) : fParser(parser) {}
        ~Depth() { fParser->fDepth -= fAdded; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        bool increase();

    private:
        Parser* fParser;
        int fAdded = 0;
    };

    // Declarations.
    void directive();
    void declaration();
    Modifiers modifiers();
    void parseLayout(Modifiers* modifiers);
    const Type* type(Position* position);
    bool isVarDeclarationAhead();
    // semicolonSkips: a missing ';' is reported and read past (in a for loop's initializer).
    std::vector<StatementPtr> varDeclarations(Position start, Modifiers modifiers, const Type* type,
                                              Position typePosition, Token name, bool global,
                                              bool semicolonSkips = false);
    void structDeclaration(Position start, Modifiers modifiers);
    // Fields of a struct or interface block up to its '}'; false after a syntax error.
    bool fields(std::vector<Type::Field>* out, bool* ok);
    void interfaceBlock();
    void functionDeclaration(Position start, Modifiers modifiers, const Type* returnType,
                             Position returnTypePosition, Token name);
    bool parameter(IRBuilder::ParameterInput* out);

    // Statements.
    StatementPtr statement();
    StatementPtr statementInScope(bool* wasDeclaration);
    StatementPtr block();
    bool blockStatements(Token open, std::vector<StatementPtr>* out);
    StatementPtr ifStatement();
    StatementPtr forStatement();
    StatementPtr whileStatement();
    StatementPtr doStatement();
    StatementPtr switchStatement();
    StatementPtr localVarDeclarations(bool semicolonSkips = false);

    // Expressions. A null result with fFailed unset is a conversion error already reported.
    ExpressionPtr expression();
    ExpressionPtr assignmentExpression();
    ExpressionPtr ternaryExpression();
    ExpressionPtr binaryLevel(int level);
    ExpressionPtr unaryExpression();
    ExpressionPtr postfixExpression();
    ExpressionPtr term();

    std::string_view fText;
    Lexer fLexer;
    IRBuilder& fBuilder;
    // Tokens read ahead, oldest first.
    std::vector<Token> fAhead;
    int32_t fFirstTokenOffset = -1;
    // Where the last run of declarators ended, before its ';'.
    int32_t fDeclarationsEnd = 0;
    int32_t fLastEnd = 0;
    int fDepth = 0;
    // Set for the block that is a loop's body: it shares the scope of the loop's variables.
    bool fBlockSharesScope = false;
    bool fFailed = false;
};

} // namespace skc::sksl
