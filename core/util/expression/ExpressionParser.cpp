#include "core/util/expression/ExpressionParser.h"

#include "core/util/expression/ExpressionFunctions.h"
#include "core/util/expression/ExpressionLexer.h"
#include "core/util/expression/SymbolTable.h"

#include <fmt/format.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orrery::expression {

namespace {

// Thrown inside the parser only, to unwind to its entry with the first error.
struct ParseFailure {
    std::size_t position;
    std::string message;
};

struct BinaryLevel {
    BinaryOp op;
    int precedence;
};

constexpr int kMultiplyPrecedence = 5;
constexpr int kPowerPrecedence = 6;

std::optional<AssignOp> assignOp(TokenKind kind) {
    switch (kind) {
    case TokenKind::Assign:
        return AssignOp::Set;
    case TokenKind::AddAssign:
        return AssignOp::Add;
    case TokenKind::SubAssign:
        return AssignOp::Subtract;
    case TokenKind::MulAssign:
        return AssignOp::Multiply;
    case TokenKind::DivAssign:
        return AssignOp::Divide;
    case TokenKind::ModAssign:
        return AssignOp::Modulo;
    default:
        return std::nullopt;
    }
}

class Parser {
public:
    Parser(std::string_view text, std::vector<Token> tokens, const SymbolTable& symbols,
           std::deque<double>& locals, int maxDepth)
        : m_text(text), m_tokens(std::move(tokens)), m_symbols(symbols), m_locals(locals),
          m_maxDepth(maxDepth) {}

    NodePtr parseProgram() {
        if (current().kind == TokenKind::End)
            fail(current().position, "Empty expression");
        m_scopes.emplace_back();
        NodePtr program = parseSequence(TokenKind::End);
        return program;
    }

private:
    // Counts parser recursion so that deeply nested input fails instead of exhausting the stack.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : m_parser(parser) {
            if (++m_parser.m_nesting > m_parser.m_maxDepth)
                m_parser.fail(m_parser.current().position, "Expression nested too deeply");
        }
        ~Nesting() { --m_parser.m_nesting; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& m_parser;
    };

    const Token& current() const { return m_tokens[m_index]; }
    const Token& ahead(std::size_t n) const { return m_tokens[std::min(m_index + n, m_tokens.size() - 1)]; }
    const Token& previous() const { return m_tokens[m_index - 1]; }
    const Token& advance() { return m_tokens[m_index++]; }

    bool atWord(std::string_view word) const { return isWord(current(), word); }
    static bool isWord(const Token& token, std::string_view word) {
        return token.kind == TokenKind::Symbol && lowerName(token.text) == word;
    }
    static bool isPlainSymbol(const Token& token) {
        return token.kind == TokenKind::Symbol && !isKeyword(lowerName(token.text));
    }

    [[noreturn]] void fail(std::size_t position, std::string message) const {
        throw ParseFailure{position, std::move(message)};
    }

    [[noreturn]] void unexpected() const {
        if (current().kind == TokenKind::End)
            fail(current().position, "Unexpected end of expression");
        fail(current().position, fmt::format("Unexpected '{}'", current().text));
    }

    void expect(TokenKind kind, std::string_view text) {
        if (current().kind != kind)
            fail(current().position, fmt::format("Expected '{}'", text));
        advance();
    }

    void expectWord(std::string_view word) {
        if (!atWord(word))
            fail(current().position, fmt::format("Expected '{}'", word));
        advance();
    }

    NodePtr checked(NodePtr node, std::size_t position) const {
        if (node->depth() > m_maxDepth)
            fail(position, "Expression nested too deeply");
        return node;
    }

    // Statements separated by ";" up to the closing token, which is left in place; a final ";" is
    // allowed.
    NodePtr parseSequence(TokenKind end) {
        std::vector<NodePtr> statements;
        while (current().kind != end) {
            statements.push_back(parseExpression());
            if (current().kind == TokenKind::Semicolon)
                advance();
            else if (current().kind != end)
                unexpected();
        }
        return makeSequence(std::move(statements));
    }

    // Assignment, the loosest binding; it groups to the right.
    NodePtr parseExpression() {
        Nesting nesting(*this);
        const std::size_t first = m_index;
        NodePtr left = parseTernary();
        const std::optional<AssignOp> op = assignOp(current().kind);
        if (!op)
            return left;
        const Token& target = m_tokens[first];
        if (m_index != first + 1 || target.kind != TokenKind::Symbol)
            fail(current().position, "Only a variable can be assigned to");
        double* slot = assignableSlot(target);
        const std::size_t position = advance().position;
        return checked(makeAssign(*op, slot, parseExpression()), position);
    }

    double* assignableSlot(const Token& name) const {
        if (double* local = findLocal(lowerName(name.text)))
            return local;
        const SymbolTable::Symbol* symbol = m_symbols.find(name.text);
        if (!symbol || !symbol->assignable)
            fail(name.position, fmt::format("Cannot assign to '{}'", name.text));
        return symbol->variable;
    }

    NodePtr parseTernary() {
        NodePtr condition = parseBinary(1);
        if (current().kind != TokenKind::Question)
            return condition;
        const std::size_t position = advance().position;
        NodePtr consequent = parseExpression();
        expect(TokenKind::Colon, ":");
        NodePtr alternative = parseExpression();
        return checked(makeConditional(std::move(condition), std::move(consequent), std::move(alternative)),
                       position);
    }

    // The binary operator at the current token; a value directly after a value multiplies (2x,
    // 3(x + 1), (a)b).
    std::optional<BinaryLevel> binaryOperator() const {
        const Token& token = current();
        switch (token.kind) {
        case TokenKind::Plus:
            return BinaryLevel{BinaryOp::Add, 4};
        case TokenKind::Minus:
            return BinaryLevel{BinaryOp::Subtract, 4};
        case TokenKind::Star:
            return BinaryLevel{BinaryOp::Multiply, kMultiplyPrecedence};
        case TokenKind::Slash:
            return BinaryLevel{BinaryOp::Divide, kMultiplyPrecedence};
        case TokenKind::Percent:
            return BinaryLevel{BinaryOp::Modulo, kMultiplyPrecedence};
        case TokenKind::Caret:
            return BinaryLevel{BinaryOp::Power, kPowerPrecedence};
        case TokenKind::Less:
            return BinaryLevel{BinaryOp::Less, 3};
        case TokenKind::LessEqual:
            return BinaryLevel{BinaryOp::LessEqual, 3};
        case TokenKind::Greater:
            return BinaryLevel{BinaryOp::Greater, 3};
        case TokenKind::GreaterEqual:
            return BinaryLevel{BinaryOp::GreaterEqual, 3};
        case TokenKind::Equal:
            return BinaryLevel{BinaryOp::Equal, 3};
        case TokenKind::NotEqual:
            return BinaryLevel{BinaryOp::NotEqual, 3};
        case TokenKind::Symbol: {
            static const std::unordered_map<std::string, BinaryLevel> words = {
                {"and", {BinaryOp::And, 2}}, {"nand", {BinaryOp::Nand, 2}}, {"or", {BinaryOp::Or, 1}},
                {"nor", {BinaryOp::Nor, 1}}, {"xor", {BinaryOp::Xor, 1}},   {"xnor", {BinaryOp::Xnor, 1}},
            };
            const auto found = words.find(lowerName(token.text));
            if (found != words.end())
                return found->second;
            break;
        }
        default:
            break;
        }
        if (impliesMultiplication())
            return BinaryLevel{BinaryOp::Multiply, kMultiplyPrecedence};
        return std::nullopt;
    }

    bool impliesMultiplication() const {
        const Token& before = previous();
        const Token& next = current();
        const bool closing = before.kind == TokenKind::RightParen || before.kind == TokenKind::RightSquare ||
                             before.kind == TokenKind::RightBrace;
        const bool opening = next.kind == TokenKind::LeftParen || next.kind == TokenKind::LeftSquare ||
                             next.kind == TokenKind::LeftBrace;
        if (before.kind == TokenKind::Number)
            return isPlainSymbol(next) || opening;
        if (isPlainSymbol(before) || closing)
            return next.kind == TokenKind::Number || isPlainSymbol(next);
        return false;
    }

    // Operators of at least the given precedence; all group to the left but "^".
    NodePtr parseBinary(int minPrecedence) {
        NodePtr left = parseUnary();
        while (const std::optional<BinaryLevel> level = binaryOperator()) {
            if (level->precedence < minPrecedence)
                break;
            const std::size_t position = current().position;
            if (!impliedAt(*level))
                advance();
            const int next = level->op == BinaryOp::Power ? level->precedence : level->precedence + 1;
            NodePtr right = level->op == BinaryOp::Power ? parseRightOperand(next) : parseBinary(next);
            left = checked(makeBinary(level->op, std::move(left), std::move(right)), position);
        }
        return left;
    }

    NodePtr parseRightOperand(int precedence) {
        Nesting nesting(*this);
        return parseBinary(precedence);
    }

    // True when the operator was implied rather than written, so there is no token to consume.
    bool impliedAt(const BinaryLevel& level) const {
        const TokenKind kind = current().kind;
        return level.op == BinaryOp::Multiply && kind != TokenKind::Star && impliesMultiplication();
    }

    // "-", "+" and "not" bind tighter than "*" and looser than "^": -2^2 is -4.
    NodePtr parseUnary() {
        Nesting nesting(*this);
        const Token& token = current();
        if (token.kind == TokenKind::Minus || token.kind == TokenKind::Plus || isWord(token, "not")) {
            advance();
            NodePtr operand = parseBinary(kPowerPrecedence);
            if (token.kind == TokenKind::Plus)
                return operand;
            const UnaryOp op = token.kind == TokenKind::Minus ? UnaryOp::Negate : UnaryOp::Not;
            return checked(makeUnary(op, std::move(operand)), token.position);
        }
        return parsePrimary();
    }

    NodePtr parsePrimary() {
        const Token& token = current();
        switch (token.kind) {
        case TokenKind::Number:
            advance();
            return makeConstant(token.number);
        case TokenKind::LeftParen:
            return parseBracketed(TokenKind::RightParen, ")");
        case TokenKind::LeftSquare:
            return parseBracketed(TokenKind::RightSquare, "]");
        case TokenKind::LeftBrace:
            return parseBlock();
        case TokenKind::Symbol:
            return parseSymbol();
        default:
            unexpected();
        }
    }

    NodePtr parseBracketed(TokenKind close, std::string_view closeText) {
        advance();
        NodePtr inner = parseExpression();
        expect(close, closeText);
        return inner;
    }

    // Statements in braces, with a scope of their own for local variables.
    NodePtr parseBlock() {
        const std::size_t position = advance().position;
        m_scopes.emplace_back();
        NodePtr block = parseSequence(TokenKind::RightBrace);
        m_scopes.pop_back();
        advance();
        return checked(std::move(block), position);
    }

    NodePtr parseSymbol() {
        const Token& token = current();
        const std::string name = lowerName(token.text);
        if (isKeyword(name))
            return parseKeyword(name);
        if (const Function* function = findFunction(name))
            return parseCall(*function);
        advance();
        if (double* local = findLocal(name))
            return makeVariable(local);
        const SymbolTable::Symbol* symbol = m_symbols.find(name);
        if (!symbol)
            fail(token.position, fmt::format("Undefined symbol '{}'", token.text));
        if (symbol->variable)
            return makeVariable(symbol->variable);
        return makeConstant(symbol->constant);
    }

    NodePtr parseKeyword(const std::string& word) {
        const Token& token = current();
        if (word == "true" || word == "false") {
            advance();
            return makeConstant(word == "true" ? 1.0 : 0.0);
        }
        if (word == "if")
            return parseIf();
        if (word == "while")
            return parseWhile();
        if (word == "for")
            return parseFor();
        if (word == "switch")
            return parseSwitch();
        if (word == "var")
            return parseDeclaration();
        if (word == "swap")
            return parseSwap();
        if (word == "break" || word == "continue") {
            if (m_loopDepth == 0)
                fail(token.position, fmt::format("'{}' outside a loop", token.text));
            advance();
            return makeJump(word == "break" ? RunState::Jump::Break : RunState::Jump::Continue);
        }
        unexpected();
    }

    std::vector<NodePtr> parseArguments() {
        expect(TokenKind::LeftParen, "(");
        std::vector<NodePtr> args;
        if (current().kind != TokenKind::RightParen) {
            args.push_back(parseExpression());
            while (current().kind == TokenKind::Comma) {
                advance();
                args.push_back(parseExpression());
            }
        }
        expect(TokenKind::RightParen, ")");
        return args;
    }

    NodePtr parseCall(const Function& function) {
        const Token& name = advance();
        std::vector<NodePtr> args = parseArguments();
        const bool tooFew = args.size() < function.minArgs;
        const bool tooMany = function.maxArgs != 0 && args.size() > function.maxArgs;
        if (tooFew || tooMany) {
            const std::string count = function.maxArgs == function.minArgs
                                          ? fmt::format("{}", function.minArgs)
                                          : fmt::format("at least {}", function.minArgs);
            fail(name.position, fmt::format("'{}' takes {} argument{}, not {}", name.text, count,
                                            function.minArgs == 1 ? "" : "s", args.size()));
        }
        return checked(makeCall(function, std::move(args)), name.position);
    }

    // if (c, a, b) as a function, or if (c) a; [else b;] as a statement.
    NodePtr parseIf() {
        const std::size_t position = advance().position;
        expect(TokenKind::LeftParen, "(");
        NodePtr condition = parseExpression();
        if (current().kind == TokenKind::Comma) {
            advance();
            NodePtr consequent = parseExpression();
            expect(TokenKind::Comma, ",");
            NodePtr alternative = parseExpression();
            expect(TokenKind::RightParen, ")");
            return checked(
                makeConditional(std::move(condition), std::move(consequent), std::move(alternative)),
                position);
        }
        expect(TokenKind::RightParen, ")");
        NodePtr consequent = parseExpression();
        if (current().kind == TokenKind::Semicolon && isWord(ahead(1), "else"))
            advance();
        NodePtr alternative;
        if (atWord("else")) {
            advance();
            alternative = parseExpression();
        }
        return checked(makeConditional(std::move(condition), std::move(consequent), std::move(alternative)),
                       position);
    }

    ExpressionError budgetError(std::size_t position) const {
        return ExpressionError::at(m_text, position, "Loop stopped after too many iterations");
    }

    NodePtr parseLoopBody() {
        ++m_loopDepth;
        NodePtr body = parseExpression();
        --m_loopDepth;
        return body;
    }

    NodePtr parseWhile() {
        const std::size_t position = advance().position;
        expect(TokenKind::LeftParen, "(");
        NodePtr condition = parseExpression();
        expect(TokenKind::RightParen, ")");
        NodePtr body = parseLoopBody();
        return checked(makeWhile(std::move(condition), std::move(body), budgetError(position)), position);
    }

    // for (initialiser; condition; step) body, initialiser and step optional; variables declared in
    // the initialiser belong to the loop.
    NodePtr parseFor() {
        const std::size_t position = advance().position;
        expect(TokenKind::LeftParen, "(");
        m_scopes.emplace_back();
        NodePtr initialiser;
        if (current().kind != TokenKind::Semicolon)
            initialiser = parseExpression();
        expect(TokenKind::Semicolon, ";");
        NodePtr condition = parseExpression();
        expect(TokenKind::Semicolon, ";");
        NodePtr step;
        if (current().kind != TokenKind::RightParen)
            step = parseExpression();
        expect(TokenKind::RightParen, ")");
        NodePtr body = parseLoopBody();
        m_scopes.pop_back();
        return checked(makeFor(std::move(initialiser), std::move(condition), std::move(step), std::move(body),
                               budgetError(position)),
                       position);
    }

    // switch { case c: e; ... default: e; }
    NodePtr parseSwitch() {
        const std::size_t position = advance().position;
        expect(TokenKind::LeftBrace, "{");
        std::vector<std::pair<NodePtr, NodePtr>> cases;
        while (atWord("case")) {
            advance();
            NodePtr condition = parseExpression();
            expect(TokenKind::Colon, ":");
            NodePtr consequent = parseExpression();
            if (current().kind == TokenKind::Semicolon)
                advance();
            cases.emplace_back(std::move(condition), std::move(consequent));
        }
        expectWord("default");
        expect(TokenKind::Colon, ":");
        NodePtr fallback = parseExpression();
        if (current().kind == TokenKind::Semicolon)
            advance();
        expect(TokenKind::RightBrace, "}");
        return checked(makeSwitch(std::move(cases), std::move(fallback)), position);
    }

    // var name [:= value]: a local variable, set afresh at every run.
    NodePtr parseDeclaration() {
        advance();
        const Token& name = current();
        if (name.kind != TokenKind::Symbol || !SymbolTable::isValidName(name.text))
            fail(name.position, "Expected a variable name");
        advance();
        const std::string key = lowerName(name.text);
        if (findLocal(key) || m_symbols.find(key))
            fail(name.position, fmt::format("'{}' is already defined", name.text));
        NodePtr value;
        if (current().kind == TokenKind::Assign) {
            advance();
            value = parseExpression();
        } else {
            value = makeConstant(0.0);
        }
        double& slot = m_locals.emplace_back(0.0);
        m_scopes.back().emplace(key, &slot);
        return checked(makeAssign(AssignOp::Set, &slot, std::move(value)), name.position);
    }

    NodePtr parseSwap() {
        advance();
        expect(TokenKind::LeftParen, "(");
        double* first = parseAssignableName();
        expect(TokenKind::Comma, ",");
        double* second = parseAssignableName();
        expect(TokenKind::RightParen, ")");
        return makeSwap(first, second);
    }

    double* parseAssignableName() {
        if (current().kind != TokenKind::Symbol)
            fail(current().position, "Expected a variable name");
        return assignableSlot(advance());
    }

    double* findLocal(const std::string& key) const {
        for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
            const auto found = scope->find(key);
            if (found != scope->end())
                return found->second;
        }
        return nullptr;
    }

    std::string_view m_text;
    std::vector<Token> m_tokens;
    std::size_t m_index = 0;
    const SymbolTable& m_symbols;
    std::deque<double>& m_locals;
    int m_maxDepth;
    int m_nesting = 0;
    int m_loopDepth = 0;
    std::vector<std::unordered_map<std::string, double*>> m_scopes;
};

} // namespace

NodePtr parseExpressionText(std::string_view text, const SymbolTable& symbols, std::deque<double>& locals,
                            int maxDepth, ExpressionError& error) {
    std::optional<std::vector<Token>> tokens = tokenize(text, error);
    if (!tokens)
        return nullptr;
    try {
        Parser parser(text, std::move(*tokens), symbols, locals, maxDepth);
        return parser.parseProgram();
    } catch (const ParseFailure& failure) {
        error = ExpressionError::at(text, failure.position, failure.message);
        return nullptr;
    }
}

} // namespace orrery::expression
