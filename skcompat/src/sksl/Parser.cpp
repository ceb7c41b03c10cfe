#include "src/sksl/Parser.h"

#include "src/sksl/BuiltinTypes.h"

#include <utility>

namespace skc::sksl {

namespace {

struct BinaryOperatorToken {
    TokenKind token;
    Operator op;
};

// Binary operators by precedence level, loosest first.
const std::vector<std::vector<BinaryOperatorToken>>& binaryLevels() {
    static const std::vector<std::vector<BinaryOperatorToken>> levels = {
        {{TokenKind::kLogicalOr, Operator::kLogicalOr}},
        {{TokenKind::kLogicalXor, Operator::kLogicalXor}},
        {{TokenKind::kLogicalAnd, Operator::kLogicalAnd}},
        {{TokenKind::kBitwiseOr, Operator::kBitwiseOr}},
        {{TokenKind::kBitwiseXor, Operator::kBitwiseXor}},
        {{TokenKind::kBitwiseAnd, Operator::kBitwiseAnd}},
        {{TokenKind::kEqEq, Operator::kEqEq}, {TokenKind::kNeq, Operator::kNeq}},
        {{TokenKind::kLt, Operator::kLt},
         {TokenKind::kGt, Operator::kGt},
         {TokenKind::kLtEq, Operator::kLtEq},
         {TokenKind::kGtEq, Operator::kGtEq}},
        {{TokenKind::kShl, Operator::kShl}, {TokenKind::kShr, Operator::kShr}},
        {{TokenKind::kPlus, Operator::kPlus}, {TokenKind::kMinus, Operator::kMinus}},
        {{TokenKind::kStar, Operator::kStar},
         {TokenKind::kSlash, Operator::kSlash},
         {TokenKind::kPercent, Operator::kPercent}},
    };
    return levels;
}

std::optional<Operator> assignmentOperator(TokenKind kind) {
    switch (kind) {
    case TokenKind::kEq:
        return Operator::kEq;
    case TokenKind::kPlusEq:
        return Operator::kPlusEq;
    case TokenKind::kMinusEq:
        return Operator::kMinusEq;
    case TokenKind::kStarEq:
        return Operator::kStarEq;
    case TokenKind::kSlashEq:
        return Operator::kSlashEq;
    case TokenKind::kPercentEq:
        return Operator::kPercentEq;
    case TokenKind::kShlEq:
        return Operator::kShlEq;
    case TokenKind::kShrEq:
        return Operator::kShrEq;
    case TokenKind::kBitwiseAndEq:
        return Operator::kBitwiseAndEq;
    case TokenKind::kBitwiseOrEq:
        return Operator::kBitwiseOrEq;
    case TokenKind::kBitwiseXorEq:
        return Operator::kBitwiseXorEq;
    default:
        return std::nullopt;
    }
}

std::optional<Operator> prefixOperator(TokenKind kind) {
    switch (kind) {
    case TokenKind::kPlus:
        return Operator::kPlus;
    case TokenKind::kMinus:
        return Operator::kMinus;
    case TokenKind::kLogicalNot:
        return Operator::kLogicalNot;
    case TokenKind::kBitwiseNot:
        return Operator::kBitwiseNot;
    case TokenKind::kPlusPlus:
        return Operator::kPlusPlus;
    case TokenKind::kMinusMinus:
        return Operator::kMinusMinus;
    default:
        return std::nullopt;
    }
}

// Layout qualifiers skia knows; only 'color' is allowed in runtime effects. Those taking a value
// come first.
enum class LayoutQualifier { kUnknown, kValued, kFlag };
LayoutQualifier layoutQualifier(std::string_view name) {
    static constexpr std::string_view kValued[] = {
        "location",     "offset",       "binding",
        "texture",      "sampler",      "index",
        "set",          "builtin",      "input_attachment_index",
        "local_size_x", "local_size_y", "local_size_z",
    };
    static constexpr std::string_view kFlags[] = {
        "origin_upper_left",
        "blend_support_all_equations",
        "push_constant",
        "color",
        "vulkan",
        "metal",
        "webgpu",
        "direct3d",
        "rgba8",
        "rgba32f",
        "r32f",
    };
    for (std::string_view n : kValued) {
        if (n == name) {
            return LayoutQualifier::kValued;
        }
    }
    for (std::string_view n : kFlags) {
        if (n == name) {
            return LayoutQualifier::kFlag;
        }
    }
    return LayoutQualifier::kUnknown;
}

// The first modifier a struct field may not carry (precision qualifiers and layout it may).
std::optional<std::string> fieldModifier(uint32_t flags) {
    if ((flags & Modifiers::kIn) && (flags & Modifiers::kOut)) {
        return "inout";
    }
    static constexpr std::pair<uint32_t, const char*> kNames[] = {
        {Modifiers::kConst, "const"},
        {Modifiers::kUniform, "uniform"},
        {Modifiers::kIn, "in"},
        {Modifiers::kOut, "out"},
        {Modifiers::kFlat, "flat"},
        {Modifiers::kNoperspective, "noperspective"},
        {Modifiers::kInline, "inline"},
        {Modifiers::kNoinline, "noinline"},
        {Modifiers::kReadonly, "readonly"},
        {Modifiers::kWriteonly, "writeonly"},
        {Modifiers::kBuffer, "buffer"},
        {Modifiers::kWorkgroup, "workgroup"},
    };
    for (const auto& [flag, name] : kNames) {
        if (flags & flag) {
            return name;
        }
    }
    return std::nullopt;
}

bool isBuiltinTypeName(std::string_view name) {
    return BuiltinTypes::Get().find(name) != nullptr;
}

} // namespace

Token Parser::nextRawToken() {
    for (;;) {
        Token t = fLexer.next();
        if (t.kind == TokenKind::kWhitespace || t.kind == TokenKind::kLineComment ||
            t.kind == TokenKind::kBlockComment) {
            continue;
        }
        if (t.kind == TokenKind::kReserved) {
            fBuilder.reportReserved(this->position(t));
            t.kind = TokenKind::kIdentifier;
        }
        if (fFirstTokenOffset < 0) {
            fFirstTokenOffset = t.offset;
        }
        return t;
    }
}

Token Parser::peek(int ahead) {
    while (static_cast<int>(fAhead.size()) <= ahead) {
        fAhead.push_back(this->nextRawToken());
    }
    return fAhead[ahead];
}

Token Parser::nextToken() {
    Token t = this->peek();
    fAhead.erase(fAhead.begin());
    if (t.kind != TokenKind::kEndOfFile) {
        fLastEnd = t.offset + t.length;
    }
    return t;
}

bool Parser::checkNext(TokenKind kind, Token* out) {
    if (this->peek().kind != kind) {
        return false;
    }
    Token t = this->nextToken();
    if (out) {
        *out = t;
    }
    return true;
}

void Parser::syntaxError(Token found, const std::string& expected) {
    if (fFailed) {
        return;
    }
    fFailed = true;
    this->reportExpected(found, expected);
}

void Parser::reportExpected(Token found, const std::string& expected) {
    fBuilder.errors().error(this->position(found),
                            "expected " + expected + ", but found '" + std::string(this->text(found)) + "'");
}

bool Parser::expectOrSkip(TokenKind kind, const char* expected) {
    Token t = this->peek();
    if (t.kind == kind) {
        this->nextToken();
        return true;
    }
    if (fFailed) {
        return false;
    }
    this->reportExpected(t, expected);
    if (t.kind != TokenKind::kEndOfFile) {
        this->nextToken();
    }
    return false;
}

bool Parser::expect(TokenKind kind, const char* expected, Token* out) {
    Token t = this->peek();
    if (t.kind != kind) {
        this->syntaxError(t, expected);
        return false;
    }
    this->nextToken();
    if (out) {
        *out = t;
    }
    return true;
}

bool Parser::Depth::increase() {
    ++fAdded;
    if (++fParser->fDepth <= kMaxDepth) {
        return true;
    }
    if (!fParser->fFailed) {
        fParser->fFailed = true;
        fParser->fBuilder.errors().error(fParser->position(fParser->peek()), "exceeded max parse depth");
    }
    return false;
}

bool Parser::expectIdentifier(Token* out) {
    Token t = this->peek();
    if (t.kind == TokenKind::kIdentifier && isBuiltinTypeName(this->text(t))) {
        // A name must not be a built-in type's (a struct's may be reused).
        if (!fFailed) {
            fFailed = true;
            fBuilder.errors().error(this->position(t), "expected an identifier, but found type '" +
                                                           std::string(this->text(t)) + "'");
        }
        return false;
    }
    return this->expect(TokenKind::kIdentifier, "an identifier", out);
}

void Parser::parseProgram() {
    for (;;) {
        Token t = this->peek();
        if (t.kind == TokenKind::kEndOfFile) {
            break;
        }
        if (t.kind == TokenKind::kDirective) {
            this->directive();
        } else if (t.kind == TokenKind::kInvalid) {
            fBuilder.errors().error(this->position(t), "invalid token");
            fFailed = true;
        } else {
            this->declaration();
        }
        if (fFailed) {
            return;
        }
    }
    fBuilder.finish();
}

void Parser::directive() {
    Token t = this->nextToken();
    std::string_view name = this->text(t);
    if (name == "#version") {
        if (t.offset != fFirstTokenOffset) {
            fBuilder.errors().error(this->position(t), "#version directive must appear before anything else");
            return;
        }
        Token number;
        if (!this->expect(TokenKind::kIntLiteral, "integer literal", &number)) {
            return;
        }
        // Nothing else may share the line, not even a comment; only versions 100 and 300 exist.
        std::string_view rest = fText.substr(number.offset + number.length);
        rest = rest.substr(0, rest.find('\n'));
        if (rest.find_first_not_of(" \t\r") != std::string_view::npos) {
            fBuilder.errors().error(this->position(t), "invalid #version directive");
        } else if (std::string_view v = this->text(number); v != "100" && v != "300") {
            fBuilder.errors().error(this->position(t), "unsupported version number");
        }
        return;
    }
    if (name == "#extension") {
        // The rest of the line names the extension; skia refuses it as a whole.
        int32_t end = t.offset + t.length;
        for (;;) {
            Token next = this->peek();
            if (next.kind == TokenKind::kEndOfFile ||
                fText.substr(end, next.offset - end).find('\n') != std::string_view::npos) {
                break;
            }
            this->nextToken();
            end = next.offset + next.length;
        }
        // skia's range takes in the character after the line's last token.
        fBuilder.errors().error({t.offset, end + 1}, "unsupported directive '#extension'");
        return;
    }
    fBuilder.errors().error(this->position(t), "unsupported directive '" + std::string(name) + "'");
}

void Parser::parseLayout(Modifiers* modifiers) {
    this->nextToken();
    if (!this->expect(TokenKind::kLParen, "'('")) {
        return;
    }
    modifiers->hasLayout = true;
    // As skia reads it: any token is taken as a qualifier, and a missing '=' or ',' is reported and
    // read past.
    for (;;) {
        Token name = this->nextToken();
        std::string_view qualifier = this->text(name);
        switch (layoutQualifier(qualifier)) {
        case LayoutQualifier::kValued:
            if (this->expectOrSkip(TokenKind::kEq, "'='")) {
                Token value = this->peek();
                if (value.kind != TokenKind::kIntLiteral) {
                    this->expectOrSkip(TokenKind::kIntLiteral, "a non-negative integer");
                } else {
                    this->nextToken();
                }
            }
            modifiers->refusedLayout.emplace_back(qualifier);
            break;
        case LayoutQualifier::kFlag:
            if (qualifier == "color") {
                modifiers->layoutColor = true;
            } else {
                modifiers->refusedLayout.emplace_back(qualifier);
            }
            break;
        case LayoutQualifier::kUnknown:
            fBuilder.errors().error(this->position(name),
                                    "'" + std::string(qualifier) + "' is not a valid layout qualifier");
            break;
        }
        if (fFailed || this->checkNext(TokenKind::kRParen) || !this->expectOrSkip(TokenKind::kComma, "','")) {
            return;
        }
    }
}

Modifiers Parser::modifiers() {
    Modifiers m;
    int32_t start = this->peek().offset;
    bool any = false;
    for (;;) {
        Token t = this->peek();
        uint32_t flag = 0;
        switch (t.kind) {
        case TokenKind::kLayout:
            // Only as the first modifier; later it is where a type should be.
            if (any) {
                m.position = {start, this->lastEnd()};
                return m;
            }
            this->parseLayout(&m);
            if (fFailed) {
                return m;
            }
            any = true;
            continue;
        case TokenKind::kUniform:
            flag = Modifiers::kUniform;
            break;
        case TokenKind::kConst:
            flag = Modifiers::kConst;
            break;
        case TokenKind::kIn:
            flag = Modifiers::kIn;
            break;
        case TokenKind::kOut:
            flag = Modifiers::kOut;
            break;
        case TokenKind::kInout:
            flag = Modifiers::kIn | Modifiers::kOut;
            break;
        case TokenKind::kFlat:
            flag = Modifiers::kFlat;
            break;
        case TokenKind::kNoperspective:
            flag = Modifiers::kNoperspective;
            break;
        case TokenKind::kInline:
            flag = Modifiers::kInline;
            break;
        case TokenKind::kNoinline:
            flag = Modifiers::kNoinline;
            break;
        case TokenKind::kHighp:
            flag = Modifiers::kHighp;
            break;
        case TokenKind::kMediump:
            flag = Modifiers::kMediump;
            break;
        case TokenKind::kLowp:
            flag = Modifiers::kLowp;
            break;
        case TokenKind::kReadonly:
            flag = Modifiers::kReadonly;
            break;
        case TokenKind::kWriteonly:
            flag = Modifiers::kWriteonly;
            break;
        case TokenKind::kBuffer:
            flag = Modifiers::kBuffer;
            break;
        case TokenKind::kWorkgroup:
            flag = Modifiers::kWorkgroup;
            break;
        default:
            if (any) {
                m.position = {start, this->lastEnd()};
            }
            return m;
        }
        this->nextToken();
        if (m.flags & flag) {
            fBuilder.errors().error(this->position(t),
                                    "'" + std::string(this->text(t)) + "' appears more than once");
        }
        m.flags |= flag;
        any = true;
    }
}

const Type* Parser::type(Position* position) {
    Token t = this->nextToken();
    if (t.kind != TokenKind::kIdentifier) {
        this->syntaxError(t, "a type");
        return nullptr;
    }
    const Type* type = fBuilder.findType(this->position(t), this->text(t));
    while (this->peek().kind == TokenKind::kLBracket) {
        Token open = this->nextToken();
        if (this->checkNext(TokenKind::kRBracket)) {
            fBuilder.errors().error({open.offset, this->lastEnd()}, "unsized arrays are not permitted here");
            continue;
        }
        ExpressionPtr size = this->expression();
        if (fFailed || !this->expect(TokenKind::kRBracket, "']'")) {
            return nullptr;
        }
        if (type && size) {
            if (type->isArray()) {
                fBuilder.errors().error({t.offset, this->lastEnd()},
                                        "multi-dimensional arrays are not supported");
                type = nullptr;
            } else if (std::optional<int> n = fBuilder.arraySize(*size)) {
                type = fBuilder.arrayType(*type, *n, {t.offset, this->lastEnd()});
            } else {
                type = nullptr;
            }
        } else {
            type = nullptr;
        }
    }
    *position = this->position(t);
    return type;
}

bool Parser::isVarDeclarationAhead() {
    Token t = this->peek();
    if (t.kind != TokenKind::kIdentifier || !fBuilder.isTypeName(this->text(t))) {
        return false;
    }
    int ahead = 1;
    // type[size] name
    while (this->peek(ahead).kind == TokenKind::kLBracket) {
        int depth = 0;
        do {
            TokenKind k = this->peek(ahead).kind;
            if (k == TokenKind::kEndOfFile) {
                return false;
            }
            depth += k == TokenKind::kLBracket ? 1 : (k == TokenKind::kRBracket ? -1 : 0);
            ++ahead;
        } while (depth > 0);
    }
    Token name = this->peek(ahead);
    return name.kind == TokenKind::kIdentifier && !isBuiltinTypeName(this->text(name));
}

void Parser::declaration() {
    Token t = this->peek();
    if (t.kind == TokenKind::kSemicolon) {
        // A stray ';' is reported and the declarations go on.
        this->nextToken();
        this->reportExpected(t, "a declaration");
        return;
    }
    Modifiers mods = this->modifiers();
    if (fFailed) {
        return;
    }
    if (this->peek().kind == TokenKind::kSemicolon && mods.position.end > mods.position.start) {
        // Modifiers alone, as in "layout(...) out;".
        this->nextToken();
        fBuilder.errors().error(mods.position, "layout qualifiers are not allowed in this kind of program");
        return;
    }
    if (this->peek().kind == TokenKind::kStruct) {
        this->structDeclaration({t.offset, t.offset}, mods);
        return;
    }
    if (this->peek().kind == TokenKind::kIdentifier && this->peek(1).kind == TokenKind::kLBrace &&
        !fBuilder.isTypeName(this->text(this->peek()))) {
        this->interfaceBlock();
        return;
    }
    Position typePosition;
    const Type* type = this->type(&typePosition);
    if (!type && !fFailed) {
        // An unknown name lets the declarations go on; a type runtime effects refuse ends them.
        const Type* named =
            BuiltinTypes::Get().find(fText.substr(typePosition.start, typePosition.end - typePosition.start));
        fFailed = named && named->kind() == Type::Kind::kUnsupported;
    }
    if (fFailed || !type) {
        return;
    }
    Token name;
    if (!this->expectIdentifier(&name)) {
        return;
    }
    if (this->peek().kind == TokenKind::kLParen) {
        this->functionDeclaration({t.offset, t.offset}, mods, type, typePosition, name);
        return;
    }
    this->varDeclarations({t.offset, t.offset}, mods, type, typePosition, name, true);
}

std::vector<StatementPtr> Parser::varDeclarations(Position start, Modifiers modifiers, const Type* type,
                                                  Position typePosition, Token name, bool global,
                                                  bool semicolonSkips) {
    std::vector<StatementPtr> out;
    int32_t declStart = start.start;
    for (;;) {
        IRBuilder::VarDeclarationInput in;
        in.modifiers = modifiers;
        in.baseType = type;
        in.name = std::string(this->text(name));
        in.namePosition = this->position(name);
        bool multiDimensional = false;
        if (this->checkNext(TokenKind::kLBracket)) {
            if (this->checkNext(TokenKind::kRBracket)) {
                // Reported, and the variable keeps its element type.
                fBuilder.errors().error({start.start, this->lastEnd()},
                                        "unsized arrays are not permitted here");
            } else {
                in.hasArraySize = true;
                ExpressionPtr size = this->expression();
                if (fFailed) {
                    return out;
                }
                // The size is checked before its ']' is read; a bad one counts as 1.
                in.arraySize = size ? fBuilder.arraySize(*size) : std::nullopt;
                in.arraySize = in.arraySize.value_or(1);
                if (!this->expect(TokenKind::kRBracket, "']'")) {
                    return out;
                }
                in.arrayPosition = {start.start, this->lastEnd()};
            }
            while (this->checkNext(TokenKind::kLBracket)) {
                multiDimensional = true;
                this->expression();
                if (fFailed || !this->expect(TokenKind::kRBracket, "']'")) {
                    return out;
                }
            }
        }
        if (this->checkNext(TokenKind::kEq)) {
            int32_t valueStart = this->peek().offset;
            in.hasValue = true;
            in.value = this->assignmentExpression();
            if (fFailed) {
                return out;
            }
            in.valuePosition = {valueStart, this->lastEnd()};
        }
        // skia's range runs on to where the next token starts.
        in.position = {declStart, this->peek().offset};
        if (multiDimensional) {
            fBuilder.errors().error(in.position, "multi-dimensional arrays are not supported");
        } else if (StatementPtr s = fBuilder.convertVarDeclaration(std::move(in), global)) {
            out.push_back(std::move(s));
        }
        if (!this->checkNext(TokenKind::kComma)) {
            break;
        }
        if (!this->expectIdentifier(&name)) {
            return out;
        }
        declStart = name.offset;
    }
    fDeclarationsEnd = this->lastEnd();
    if (semicolonSkips) {
        this->expectOrSkip(TokenKind::kSemicolon, "';'");
    } else {
        this->expect(TokenKind::kSemicolon, "';'");
    }
    (void)typePosition;
    return out;
}

void Parser::structDeclaration(Position start, Modifiers modifiers) {
    this->nextToken();
    Token name;
    if (!this->expectIdentifier(&name) || !this->expect(TokenKind::kLBrace, "'{'")) {
        return;
    }
    std::vector<Type::Field> fields;
    bool ok = true;
    if (!this->fields(&fields, &ok)) {
        return;
    }
    const Type* type =
        ok ? fBuilder.convertStruct({start.start, this->lastEnd()}, this->text(name), std::move(fields))
           : nullptr;
    // A variable of the new type may follow; a built-in type's name there is not one.
    Token next = this->peek();
    if (next.kind == TokenKind::kIdentifier && !isBuiltinTypeName(this->text(next))) {
        Token varName = this->nextToken();
        if (type) {
            this->varDeclarations(start, modifiers, type, {start.start, this->lastEnd()}, varName, true);
        }
        return;
    }
    this->expect(TokenKind::kSemicolon, "';'");
}

bool Parser::fields(std::vector<Type::Field>* out, bool* ok) {
    while (!this->checkNext(TokenKind::kRBrace)) {
        int32_t fieldStart = this->peek().offset;
        const Modifiers mods = this->modifiers();
        Position typePosition;
        const Type* fieldType = this->type(&typePosition);
        if (fFailed) {
            return false;
        }
        *ok = *ok && fieldType;
        if (fieldType && (mods.flags & (Modifiers::kHighp | Modifiers::kMediump | Modifiers::kLowp)) &&
            fieldType->isValue() &&
            (fieldType->componentType().isBoolean() || fieldType->componentType().name() == "half")) {
            fBuilder.errors().error(mods.position,
                                    "type '" + fieldType->name() + "' does not support precision qualifiers");
        }
        for (;;) {
            Token fieldName;
            if (!this->expectIdentifier(&fieldName)) {
                return false;
            }
            const Type* t = fieldType;
            if (Token open; this->checkNext(TokenKind::kLBracket, &open)) {
                if (Token close; this->checkNext(TokenKind::kRBracket, &close)) {
                    // Reported, and the field keeps its element type.
                    fBuilder.errors().error(this->position(close), "unsized arrays are not permitted here");
                } else {
                    ExpressionPtr size = this->expression();
                    if (fFailed || !this->expect(TokenKind::kRBracket, "']'")) {
                        return false;
                    }
                    std::optional<int> n = (t && size) ? fBuilder.arraySize(*size) : std::nullopt;
                    t = n ? fBuilder.arrayType(*t, *n, {fieldStart, this->lastEnd()}) : nullptr;
                    *ok = *ok && t;
                }
            }
            if (std::optional<std::string> refused = fieldModifier(mods.flags)) {
                fBuilder.errors().error({fieldStart, this->lastEnd()},
                                        "modifier '" + *refused + "' is not permitted on a struct field");
            }
            if (t) {
                out->push_back({{fieldStart, this->lastEnd()}, std::string(this->text(fieldName)), t});
            }
            if (!this->checkNext(TokenKind::kComma)) {
                break;
            }
        }
        if (!this->expect(TokenKind::kSemicolon, "';'")) {
            return false;
        }
    }
    return true;
}

// name { fields } [instance [size]] ; -- read whole, then refused: runtime effects have no interface
// blocks.
void Parser::interfaceBlock() {
    Token name = this->nextToken();
    this->nextToken();
    std::vector<Type::Field> fields;
    bool ok = true;
    if (!this->fields(&fields, &ok)) {
        return;
    }
    // An instance name may follow (a type's name is not one), with an array size.
    Token instance = this->peek();
    if (instance.kind == TokenKind::kIdentifier && !isBuiltinTypeName(this->text(instance))) {
        this->nextToken();
        if (this->checkNext(TokenKind::kLBracket)) {
            if (this->peek().kind != TokenKind::kRBracket) {
                this->expression();
                if (fFailed) {
                    return;
                }
            }
            if (!this->expect(TokenKind::kRBracket, "']'")) {
                return;
            }
        }
    }
    bool semicolon = this->expectOrSkip(TokenKind::kSemicolon, "';'");
    fBuilder.errors().error(this->position(name), "interface blocks are not allowed in this kind of program");
    fFailed = fFailed || !semicolon;
}

bool Parser::parameter(IRBuilder::ParameterInput* out) {
    int32_t start = this->peek().offset;
    out->modifiers = this->modifiers();
    Position typePosition;
    out->type = this->type(&typePosition);
    if (fFailed) {
        return false;
    }
    if (this->peek().kind == TokenKind::kIdentifier && !isBuiltinTypeName(this->text(this->peek()))) {
        out->name = std::string(this->text(this->nextToken()));
    }
    if (this->checkNext(TokenKind::kLBracket)) {
        if (this->checkNext(TokenKind::kRBracket)) {
            fBuilder.errors().error({start, this->lastEnd()}, "unsized arrays are not permitted here");
            out->position = {start, this->lastEnd()};
            return true;
        }
        ExpressionPtr size = this->expression();
        if (fFailed || !this->expect(TokenKind::kRBracket, "']'")) {
            return false;
        }
        std::optional<int> n = (out->type && size) ? fBuilder.arraySize(*size) : std::nullopt;
        out->type = n ? fBuilder.arrayType(*out->type, *n, {start, this->lastEnd()}) : nullptr;
    }
    out->position = {start, this->lastEnd()};
    return true;
}

void Parser::functionDeclaration(Position start, Modifiers modifiers, const Type* returnType,
                                 Position returnTypePosition, Token name) {
    this->nextToken();
    std::vector<IRBuilder::ParameterInput> params;
    if (this->peek().kind == TokenKind::kIdentifier && this->text(this->peek()) == "void") {
        // (void): nothing may follow.
        this->nextToken();
    } else if (this->peek().kind != TokenKind::kRParen) {
        for (;;) {
            IRBuilder::ParameterInput p;
            if (!this->parameter(&p)) {
                return;
            }
            params.push_back(std::move(p));
            if (!this->checkNext(TokenKind::kComma)) {
                break;
            }
        }
    }
    if (!this->expect(TokenKind::kRParen, "')'")) {
        return;
    }
    Position signature{start.start, this->lastEnd()};
    FunctionDeclaration* decl = fBuilder.convertFunctionDeclaration(
        signature, modifiers, returnType, returnTypePosition, std::string(this->text(name)),
        this->position(name), std::move(params));
    if (this->checkNext(TokenKind::kSemicolon)) {
        return;
    }
    Token open;
    if (!this->expect(TokenKind::kLBrace, "'{'", &open)) {
        return;
    }
    Depth depth(this);
    if (!depth.increase()) {
        return;
    }
    fBuilder.beginFunctionBody(decl);
    std::vector<StatementPtr> statements;
    if (!this->blockStatements(open, &statements)) {
        return;
    }
    fBuilder.endFunctionBody(decl, {open.offset, this->lastEnd()}, std::move(statements));
}

bool Parser::blockStatements(Token open, std::vector<StatementPtr>* out) {
    for (;;) {
        Token t = this->peek();
        if (t.kind == TokenKind::kRBrace) {
            this->nextToken();
            return true;
        }
        if (t.kind == TokenKind::kEndOfFile) {
            if (!fFailed) {
                fFailed = true;
                fBuilder.errors().error(this->position(t), "expected '}', but found end of file");
            }
            return false;
        }
        StatementPtr s = this->statement();
        if (fFailed) {
            return false;
        }
        if (s) {
            out->push_back(std::move(s));
        }
    }
    (void)open;
}

StatementPtr Parser::block() {
    Token open = this->nextToken();
    Depth depth(this);
    if (!depth.increase()) {
        return nullptr;
    }
    const bool ownScope = !std::exchange(fBlockSharesScope, false);
    if (ownScope) {
        fBuilder.pushScope();
    }
    std::vector<StatementPtr> statements;
    bool ok = this->blockStatements(open, &statements);
    if (ownScope) {
        fBuilder.popScope();
    }
    if (!ok) {
        return nullptr;
    }
    return fBuilder.convertBlock({open.offset, this->lastEnd()}, std::move(statements));
}

StatementPtr Parser::statement() {
    Token t = this->peek();
    Depth depth(this);
    if (!depth.increase()) {
        return nullptr;
    }
    switch (t.kind) {
    case TokenKind::kLBrace:
        return this->block();
    case TokenKind::kIf:
        return this->ifStatement();
    case TokenKind::kFor:
        return this->forStatement();
    case TokenKind::kWhile:
        return this->whileStatement();
    case TokenKind::kDo:
        return this->doStatement();
    case TokenKind::kSwitch:
        return this->switchStatement();
    case TokenKind::kReturn: {
        this->nextToken();
        ExpressionPtr value;
        bool hadValue = false;
        if (this->peek().kind != TokenKind::kSemicolon) {
            hadValue = true;
            value = this->expression();
            if (fFailed) {
                return nullptr;
            }
        }
        if (!this->expect(TokenKind::kSemicolon, "';'")) {
            return nullptr;
        }
        return fBuilder.convertReturn({t.offset, this->lastEnd()}, std::move(value), hadValue);
    }
    case TokenKind::kBreak:
        this->nextToken();
        if (!this->expect(TokenKind::kSemicolon, "';'")) {
            return nullptr;
        }
        return fBuilder.convertBreak(this->position(t));
    case TokenKind::kContinue:
        this->nextToken();
        if (!this->expect(TokenKind::kSemicolon, "';'")) {
            return nullptr;
        }
        return fBuilder.convertContinue(this->position(t));
    case TokenKind::kDiscard:
        this->nextToken();
        if (!this->expect(TokenKind::kSemicolon, "';'")) {
            return nullptr;
        }
        fBuilder.errors().error(this->position(t), "discard statement is only permitted in fragment shaders");
        return nullptr;
    case TokenKind::kSemicolon:
        this->nextToken();
        return std::make_unique<NopStatement>(this->position(t));
    case TokenKind::kConst:
        return this->localVarDeclarations();
    case TokenKind::kHighp:
    case TokenKind::kMediump:
    case TokenKind::kLowp:
        // A precision qualifier starts a declaration only when a type follows it.
        if (this->peek(1).kind == TokenKind::kIdentifier && fBuilder.isTypeName(this->text(this->peek(1)))) {
            return this->localVarDeclarations();
        }
        this->syntaxError(t, "expression");
        return nullptr;
    default:
        break;
    }
    if (this->isVarDeclarationAhead()) {
        return this->localVarDeclarations();
    }
    ExpressionPtr e = this->expression();
    if (fFailed || !this->expect(TokenKind::kSemicolon, "';'")) {
        return nullptr;
    }
    return fBuilder.convertExpressionStatement(std::move(e));
}

StatementPtr Parser::localVarDeclarations(bool semicolonSkips) {
    Token start = this->peek();
    Modifiers mods = this->modifiers();
    if (fFailed) {
        return nullptr;
    }
    Position typePosition;
    const Type* type = this->type(&typePosition);
    if (fFailed) {
        return nullptr;
    }
    Token name;
    if (!this->expectIdentifier(&name)) {
        return nullptr;
    }
    std::vector<StatementPtr> decls = this->varDeclarations({start.offset, start.offset}, mods, type,
                                                            typePosition, name, false, semicolonSkips);
    if (fFailed) {
        return nullptr;
    }
    if (decls.size() == 1) {
        return std::move(decls[0]);
    }
    // Several declarators share the enclosing scope: an unscoped block.
    return std::make_unique<BlockStatement>(Position{start.offset, fDeclarationsEnd}, std::move(decls),
                                            false);
}

StatementPtr Parser::statementInScope(bool* wasDeclaration) {
    Token t = this->peek();
    *wasDeclaration = t.kind == TokenKind::kConst || this->isVarDeclarationAhead();
    StatementPtr s = this->statement();
    if (*wasDeclaration && s && s->kind() == Statement::Kind::kVarDeclaration) {
        const auto& decl = s->as<VarDeclaration>();
        Position p{t.offset, s->position().end};
        fBuilder.errors().error(p, "variable '" + decl.variable().name + "' must be created in a scope");
        return nullptr;
    }
    return s;
}

StatementPtr Parser::ifStatement() {
    Token t = this->nextToken();
    if (!this->expect(TokenKind::kLParen, "'('")) {
        return nullptr;
    }
    ExpressionPtr test = this->expression();
    if (fFailed || !this->expect(TokenKind::kRParen, "')'")) {
        return nullptr;
    }
    bool declaration;
    StatementPtr ifTrue = this->statementInScope(&declaration);
    if (fFailed) {
        return nullptr;
    }
    StatementPtr ifFalse;
    bool hasElse = false;
    if (this->checkNext(TokenKind::kElse)) {
        hasElse = true;
        ifFalse = this->statementInScope(&declaration);
        if (fFailed) {
            return nullptr;
        }
    }
    if (!ifTrue || (hasElse && !ifFalse)) {
        return nullptr;
    }
    return fBuilder.convertIf({t.offset, this->lastEnd()}, std::move(test), std::move(ifTrue),
                              std::move(ifFalse));
}

StatementPtr Parser::forStatement() {
    Token t = this->nextToken();
    Token open;
    if (!this->expect(TokenKind::kLParen, "'('", &open)) {
        return nullptr;
    }
    fBuilder.pushScope();
    IRBuilder::ForInput in;
    Token semicolon;
    if (this->peek().kind == TokenKind::kSemicolon) {
        semicolon = this->nextToken();
        in.afterInitializer = this->position(semicolon);
    } else {
        in.initializerPresent = true;
        Token first = this->peek();
        if (this->isVarDeclarationAhead() || first.kind == TokenKind::kConst) {
            // A missing ';' here is read past: the loop's parts go on.
            in.initializer = this->localVarDeclarations(true);
            in.singleDeclaration =
                in.initializer && in.initializer->kind() == Statement::Kind::kVarDeclaration;
            in.initializerPosition = {first.offset, fDeclarationsEnd};
        } else {
            ExpressionPtr e = this->expression();
            in.initializerPosition = {first.offset, this->lastEnd()};
            if (!fFailed && this->expect(TokenKind::kSemicolon, "';'")) {
                in.initializer = fBuilder.convertExpressionStatement(std::move(e));
            }
        }
        if (fFailed) {
            fBuilder.popScope();
            return nullptr;
        }
        in.afterInitializer = {this->lastEnd(), this->peek().offset};
    }
    if (this->peek().kind != TokenKind::kSemicolon) {
        in.testPresent = true;
        in.test = this->expression();
        if (fFailed) {
            fBuilder.popScope();
            return nullptr;
        }
    }
    if (!this->expect(TokenKind::kSemicolon, "';'")) {
        fBuilder.popScope();
        return nullptr;
    }
    in.afterTest = {this->lastEnd(), this->peek().offset};
    if (this->peek().kind != TokenKind::kRParen) {
        in.nextPresent = true;
        in.next = this->expression();
        if (fFailed) {
            fBuilder.popScope();
            return nullptr;
        }
    }
    if (!this->expect(TokenKind::kRParen, "')'")) {
        fBuilder.popScope();
        return nullptr;
    }
    fBuilder.beginFor(in.initializer.get());
    bool declaration;
    fBlockSharesScope = this->peek().kind == TokenKind::kLBrace;
    in.body = this->statementInScope(&declaration);
    fBlockSharesScope = false;
    in.position = {t.offset, this->lastEnd()};
    if (fFailed) {
        fBuilder.popScope();
        return nullptr;
    }
    StatementPtr result = fBuilder.endFor(std::move(in));
    fBuilder.popScope();
    (void)open;
    return result;
}

StatementPtr Parser::whileStatement() {
    Token t = this->nextToken();
    if (!this->expect(TokenKind::kLParen, "'('")) {
        return nullptr;
    }
    this->expression();
    if (fFailed || !this->expect(TokenKind::kRParen, "')'")) {
        return nullptr;
    }
    bool declaration;
    this->statementInScope(&declaration);
    if (fFailed) {
        return nullptr;
    }
    fBuilder.errors().error({t.offset, this->lastEnd()}, "while loops are not supported");
    return nullptr;
}

StatementPtr Parser::doStatement() {
    Token t = this->nextToken();
    bool declaration;
    this->statementInScope(&declaration);
    if (fFailed || !this->expect(TokenKind::kWhile, "'while'") || !this->expect(TokenKind::kLParen, "'('")) {
        return nullptr;
    }
    this->expression();
    if (fFailed || !this->expect(TokenKind::kRParen, "')'") || !this->expect(TokenKind::kSemicolon, "';'")) {
        return nullptr;
    }
    fBuilder.errors().error({t.offset, this->lastEnd()}, "do-while loops are not supported");
    return nullptr;
}

StatementPtr Parser::switchStatement() {
    Token t = this->nextToken();
    if (!this->expect(TokenKind::kLParen, "'('")) {
        return nullptr;
    }
    ExpressionPtr value = this->expression();
    if (fFailed || !this->expect(TokenKind::kRParen, "')'") || !this->expect(TokenKind::kLBrace, "'{'")) {
        return nullptr;
    }
    fBuilder.beginSwitch();
    fBuilder.pushScope();
    std::vector<SwitchStatement::Case> cases;
    bool ok = true;
    auto caseStatements = [&](SwitchStatement::Case& c) {
        for (;;) {
            TokenKind k = this->peek().kind;
            if (k == TokenKind::kCase || k == TokenKind::kDefault || k == TokenKind::kRBrace ||
                k == TokenKind::kEndOfFile) {
                return;
            }
            StatementPtr s = this->statement();
            if (fFailed) {
                return;
            }
            if (s) {
                c.statements.push_back(std::move(s));
            }
        }
    };
    while (!fFailed && this->peek().kind == TokenKind::kCase) {
        this->nextToken();
        SwitchStatement::Case c;
        int32_t valueStart = this->peek().offset;
        ExpressionPtr caseValue = this->expression();
        c.position = {valueStart, this->lastEnd()};
        if (fFailed || !this->expect(TokenKind::kColon, "':'")) {
            break;
        }
        std::optional<int64_t> v = fBuilder.convertCaseValue(std::move(caseValue));
        ok = ok && v.has_value();
        c.value = v.value_or(0);
        caseStatements(c);
        cases.push_back(std::move(c));
    }
    if (!fFailed && this->peek().kind == TokenKind::kDefault) {
        Token d = this->nextToken();
        SwitchStatement::Case c;
        c.isDefault = true;
        c.position = this->position(d);
        if (this->expect(TokenKind::kColon, "':'")) {
            caseStatements(c);
            cases.push_back(std::move(c));
        }
    }
    if (!fFailed) {
        this->expect(TokenKind::kRBrace, "'}'");
    }
    fBuilder.popScope();
    StatementPtr result = fBuilder.endSwitch({t.offset, this->lastEnd()},
                                             ok && !fFailed ? std::move(value) : nullptr, std::move(cases));
    return fFailed ? nullptr : std::move(result);
}

ExpressionPtr Parser::expression() {
    int32_t start = this->peek().offset;
    ExpressionPtr left = this->assignmentExpression();
    Depth depth(this);
    while (!fFailed && this->checkNext(TokenKind::kComma)) {
        if (!depth.increase()) {
            return nullptr;
        }
        ExpressionPtr right = this->assignmentExpression();
        if (fFailed) {
            return nullptr;
        }
        left = fBuilder.convertBinary({start, this->lastEnd()}, std::move(left), Operator::kComma,
                                      std::move(right));
    }
    return fFailed ? nullptr : std::move(left);
}

ExpressionPtr Parser::assignmentExpression() {
    int32_t start = this->peek().offset;
    ExpressionPtr left = this->ternaryExpression();
    if (fFailed) {
        return nullptr;
    }
    if (std::optional<Operator> op = assignmentOperator(this->peek().kind)) {
        this->nextToken();
        Depth depth(this);
        if (!depth.increase()) {
            return nullptr;
        }
        ExpressionPtr right = this->assignmentExpression();
        if (fFailed) {
            return nullptr;
        }
        return fBuilder.convertBinary({start, this->lastEnd()}, std::move(left), *op, std::move(right));
    }
    return left;
}

ExpressionPtr Parser::ternaryExpression() {
    int32_t start = this->peek().offset;
    ExpressionPtr test = this->binaryLevel(0);
    if (fFailed) {
        return nullptr;
    }
    if (!this->checkNext(TokenKind::kQuestion)) {
        return test;
    }
    Depth depth(this);
    if (!depth.increase()) {
        return nullptr;
    }
    ExpressionPtr ifTrue = this->expression();
    if (fFailed || !this->expect(TokenKind::kColon, "':'")) {
        return nullptr;
    }
    ExpressionPtr ifFalse = this->assignmentExpression();
    if (fFailed) {
        return nullptr;
    }
    return fBuilder.convertTernary({start, this->lastEnd()}, std::move(test), std::move(ifTrue),
                                   std::move(ifFalse));
}

ExpressionPtr Parser::binaryLevel(int level) {
    const auto& levels = binaryLevels();
    if (level == static_cast<int>(levels.size())) {
        return this->unaryExpression();
    }
    int32_t start = this->peek().offset;
    ExpressionPtr left = this->binaryLevel(level + 1);
    Depth depth(this);
    for (;;) {
        if (fFailed) {
            return nullptr;
        }
        TokenKind k = this->peek().kind;
        const BinaryOperatorToken* match = nullptr;
        for (const BinaryOperatorToken& op : levels[level]) {
            if (op.token == k) {
                match = &op;
            }
        }
        if (!match) {
            return left;
        }
        this->nextToken();
        if (!depth.increase()) {
            return nullptr;
        }
        ExpressionPtr right = this->binaryLevel(level + 1);
        if (fFailed) {
            return nullptr;
        }
        left = fBuilder.convertBinary({start, this->lastEnd()}, std::move(left), match->op, std::move(right));
    }
}

ExpressionPtr Parser::unaryExpression() {
    Token t = this->peek();
    if (std::optional<Operator> op = prefixOperator(t.kind)) {
        this->nextToken();
        Depth depth(this);
        if (!depth.increase()) {
            return nullptr;
        }
        ExpressionPtr operand = this->unaryExpression();
        if (fFailed) {
            return nullptr;
        }
        return fBuilder.convertPrefix({t.offset, this->lastEnd()}, *op, std::move(operand));
    }
    return this->postfixExpression();
}

ExpressionPtr Parser::postfixExpression() {
    int32_t start = this->peek().offset;
    ExpressionPtr e = this->term();
    // The first suffix adds a level for the whole run of suffixes, and each suffix one more once its
    // first token is read.
    Depth depth(this);
    bool suffixed = false;
    for (;;) {
        if (fFailed) {
            return nullptr;
        }
        Token t = this->peek();
        const bool isSuffix = t.kind == TokenKind::kLBracket || t.kind == TokenKind::kDot ||
                              t.kind == TokenKind::kLParen || t.kind == TokenKind::kPlusPlus ||
                              t.kind == TokenKind::kMinusMinus ||
                              (t.kind == TokenKind::kFloatLiteral && this->text(t).front() == '.');
        if (isSuffix && !suffixed) {
            suffixed = true;
            if (!depth.increase()) {
                return nullptr;
            }
        }
        switch (t.kind) {
        case TokenKind::kLBracket: {
            this->nextToken();
            if (!depth.increase()) {
                return nullptr;
            }
            if (Token close; this->checkNext(TokenKind::kRBracket, &close)) {
                fBuilder.errors().error({t.offset, close.offset + close.length}, "missing index in '[]'");
                e = nullptr;
                break;
            }
            ExpressionPtr index = this->expression();
            if (fFailed) {
                return nullptr;
            }
            this->expectOrSkip(TokenKind::kRBracket, "']' to complete array access expression");
            e = fBuilder.convertIndex({start, this->lastEnd()}, std::move(e), std::move(index));
            break;
        }
        case TokenKind::kDot: {
            this->nextToken();
            if (!depth.increase()) {
                return nullptr;
            }
            Token field = this->peek();
            if (field.kind != TokenKind::kIdentifier) {
                this->expectOrSkip(TokenKind::kIdentifier, "identifier");
                fBuilder.errors().error({start, this->lastEnd()},
                                        "expected field name or swizzle mask after '.'");
                e = nullptr;
                break;
            }
            this->nextToken();
            e = fBuilder.convertField({start, this->lastEnd()}, std::move(e), this->text(field),
                                      t.offset + 1);
            break;
        }
        case TokenKind::kFloatLiteral: {
            // ".01" after an expression is a swizzle the lexer read as a number; letters right after
            // it (".0x") belong to the same mask.
            if (this->text(t).front() != '.') {
                return e;
            }
            this->nextToken();
            if (!depth.increase()) {
                return nullptr;
            }
            std::string mask(this->text(t).substr(1));
            Token next = this->peek();
            if (next.kind == TokenKind::kIdentifier && next.offset == t.offset + t.length) {
                this->nextToken();
                mask += this->text(next);
            }
            e = fBuilder.convertField({start, this->lastEnd()}, std::move(e), mask, t.offset + 1);
            break;
        }
        case TokenKind::kLParen: {
            this->nextToken();
            if (!depth.increase()) {
                return nullptr;
            }
            ExpressionArray args;
            if (this->peek().kind != TokenKind::kRParen) {
                for (;;) {
                    ExpressionPtr arg = this->assignmentExpression();
                    if (fFailed) {
                        return nullptr;
                    }
                    args.push_back(std::move(arg));
                    if (!this->checkNext(TokenKind::kComma)) {
                        break;
                    }
                }
            }
            this->expectOrSkip(TokenKind::kRParen, "')' to complete function arguments");
            e = fBuilder.convertCall({start, this->lastEnd()}, std::move(e), std::move(args));
            break;
        }
        case TokenKind::kPlusPlus:
        case TokenKind::kMinusMinus:
            this->nextToken();
            if (!depth.increase()) {
                return nullptr;
            }
            e = fBuilder.convertPostfix({start, this->lastEnd()}, std::move(e),
                                        t.kind == TokenKind::kPlusPlus ? Operator::kPlusPlus
                                                                       : Operator::kMinusMinus);
            break;
        default:
            return e;
        }
    }
}

ExpressionPtr Parser::term() {
    Token t = this->peek();
    switch (t.kind) {
    case TokenKind::kIdentifier:
        this->nextToken();
        return fBuilder.convertIdentifier(this->position(t), this->text(t),
                                          this->peek().kind == TokenKind::kLParen);
    case TokenKind::kIntLiteral: {
        this->nextToken();
        ExpressionPtr e = fBuilder.convertIntLiteral(this->position(t), this->text(t));
        if (!e) {
            this->syntaxError(t, "expression");
        }
        return e;
    }
    case TokenKind::kFloatLiteral:
        this->nextToken();
        return fBuilder.convertFloatLiteral(this->position(t), this->text(t));
    case TokenKind::kTrue:
    case TokenKind::kFalse:
        this->nextToken();
        return fBuilder.convertBoolLiteral(this->position(t), t.kind == TokenKind::kTrue);
    case TokenKind::kLParen: {
        this->nextToken();
        Depth depth(this);
        if (!depth.increase()) {
            return nullptr;
        }
        ExpressionPtr e = this->expression();
        if (fFailed) {
            return nullptr;
        }
        this->expectOrSkip(TokenKind::kRParen, "')' to complete expression");
        // The parentheses belong to the expression's range.
        if (e) {
            e->setPosition({t.offset, this->lastEnd()});
        }
        return e;
    }
    default:
        this->syntaxError(t, "expression");
        return nullptr;
    }
}

} // namespace skc::sksl
