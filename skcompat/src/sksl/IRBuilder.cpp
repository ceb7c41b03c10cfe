#include "src/sksl/IRBuilder.h"

#include "src/sksl/BuiltinTypes.h"
#include "src/sksl/ConstantFolder.h"
#include "src/sksl/Intrinsics.h"

#include <charconv>
#include <cmath>

namespace skc::sksl {

IRBuilder::IRBuilder(ProgramKind kind, std::string_view source, ErrorReporter& errors, ProgramIR& program)
    : fErrors(errors), fSource(source), fProgram(program) {
    fProgram.kind = kind;
    fScopes.emplace_back();
}

void IRBuilder::pushScope() {
    fScopes.emplace_back();
}

void IRBuilder::popScope() {
    fScopes.pop_back();
}

const IRBuilder::Symbol* IRBuilder::lookup(std::string_view name) const {
    for (auto scope = fScopes.rbegin(); scope != fScopes.rend(); ++scope) {
        auto it = scope->find(std::string(name));
        if (it != scope->end()) {
            return &it->second;
        }
    }
    return nullptr;
}

bool IRBuilder::defineSymbol(Position position, const std::string& name, Symbol symbol) {
    auto& scope = fScopes.back();
    auto it = scope.find(name);
    if (fScopes.size() == 1 && isIntrinsicName(name)) {
        // The built-in functions are globals too.
        fErrors.error(position, "symbol '" + name + "' was already defined");
        return false;
    }
    if (it != scope.end()) {
        fErrors.error(position, "symbol '" + name + "' was already defined");
        // skia keeps the later definition, so later uses see it.
        it->second = std::move(symbol);
        return false;
    }
    scope.emplace(name, std::move(symbol));
    return true;
}

Variable* IRBuilder::makeVariable(std::string name, const Type* type, Position position,
                                  Variable::Storage storage, const Modifiers& modifiers) {
    auto v = std::make_unique<Variable>();
    v->name = std::move(name);
    v->type = type;
    v->position = position;
    v->storage = storage;
    v->modifiers = modifiers;
    Variable* raw = v.get();
    fProgram.variables.push_back(std::move(v));
    return raw;
}

bool IRBuilder::isTypeName(std::string_view name) const {
    if (const Symbol* s = this->lookup(name)) {
        return s->kind == Symbol::Kind::kType;
    }
    return BuiltinTypes::Get().find(name) != nullptr;
}

const Type* IRBuilder::findType(Position position, std::string_view name) {
    const Type* type = nullptr;
    if (const Symbol* s = this->lookup(name)) {
        type = s->kind == Symbol::Kind::kType ? s->type : nullptr;
    } else {
        type = BuiltinTypes::Get().find(name);
    }
    if (!type) {
        fErrors.error(position, "no type named '" + std::string(name) + "'");
        return nullptr;
    }
    if (type->kind() == Type::Kind::kUnsupported) {
        fErrors.error(position, "type '" + std::string(name) + "' is not supported");
        return nullptr;
    }
    return type;
}

const Type* IRBuilder::arrayType(const Type& element, int size, Position position) {
    if (element.isVoid()) {
        fErrors.error(position, "type 'void' may not be used in an array");
        return nullptr;
    }
    if (static_cast<int64_t>(element.slotCount()) * size > kSlotLimit) {
        fErrors.error(position, "array size is too large");
        return nullptr;
    }
    for (const auto& t : fProgram.types) {
        if (t->isArray() && &t->componentType() == &element && t->arraySize() == size) {
            return t.get();
        }
    }
    // An array of an alias is the array of its target under another name.
    const Type* canonical =
        &element.canonical() == &element ? nullptr : this->arrayType(element.canonical(), size, position);
    fProgram.types.push_back(Type::MakeArray(element, size, canonical));
    return fProgram.types.back().get();
}

std::optional<int> IRBuilder::arraySize(const Expression& size) {
    const ConstantExpr* c = ConstantFolder::constantOf(size);
    if (!c || !size.type().isScalar() || !size.type().isInteger()) {
        fErrors.error(size.position(), "array size must be an integer");
        return std::nullopt;
    }
    double n = c->values()[0];
    if (n <= 0) {
        fErrors.error(size.position(), "array size must be positive");
        return std::nullopt;
    }
    if (n > 0x7FFFFFFF) {
        fErrors.error(size.position(), "array size is too large");
        return std::nullopt;
    }
    return static_cast<int>(n);
}

void IRBuilder::reportReserved(Position position) {
    fErrors.error(position, "name '" +
                                std::string(fSource.substr(position.start, position.end - position.start)) +
                                "' is reserved");
}

ExpressionPtr IRBuilder::convertIdentifier(Position position, std::string_view name, bool called) {
    const BuiltinTypes& types = BuiltinTypes::Get();
    if (const Symbol* s = this->lookup(name)) {
        switch (s->kind) {
        case Symbol::Kind::kVariable:
            return std::make_unique<VariableReference>(position, s->variable);
        case Symbol::Kind::kType:
            return std::make_unique<TypeReference>(position, s->type, types.fVoid);
        case Symbol::Kind::kFunctions: {
            std::vector<const FunctionDeclaration*> overloads(s->functions.begin(), s->functions.end());
            return std::make_unique<FunctionReference>(position, std::string(name), std::move(overloads),
                                                       types.fVoid);
        }
        }
    }
    if (types.find(name)) {
        const Type* type = this->findType(position, name);
        return type ? std::make_unique<TypeReference>(position, type, types.fVoid) : nullptr;
    }
    if (isIntrinsicName(name) || (name == "sample" && called)) {
        return std::make_unique<FunctionReference>(position, std::string(name),
                                                   std::vector<const FunctionDeclaration*>{}, types.fVoid);
    }
    fErrors.error(position, "unknown identifier '" + std::string(name) + "'");
    return nullptr;
}

ExpressionPtr IRBuilder::convertIntLiteral(Position position, std::string_view text) {
    const std::string_view written = text;
    if (!text.empty() && (text.back() == 'u' || text.back() == 'U')) {
        text.remove_suffix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        base = 8;
        if (text.find_first_of("89") != std::string_view::npos) {
            fErrors.error(position, "'" + std::string(text) + "' is not a valid octal number");
            return nullptr;
        }
    }
    // Literals must fit 32 bits; those of 2^31 and above are refused later as out of range for int.
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFu) {
        // Reported, and read on as a harmless 1 (no later errors follow from it), as skia goes on.
        fErrors.error(position, "integer is too large: " + std::string(written));
        value = 1;
    }
    return std::make_unique<ConstantExpr>(position, BuiltinTypes::Get().fIntLiteral,
                                          std::vector<double>{static_cast<double>(value)});
}

ExpressionPtr IRBuilder::convertFloatLiteral(Position position, std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    float f = static_cast<float>(value);
    // skia refuses what a float cannot hold, tiny values included.
    if (ec != std::errc() || !std::isfinite(f) || (f == 0 && value != 0)) {
        fErrors.error(position, "floating-point value is too large: " + std::string(text));
        return nullptr;
    }
    return std::make_unique<ConstantExpr>(position, BuiltinTypes::Get().fFloatLiteral,
                                          std::vector<double>{static_cast<double>(f)});
}

ExpressionPtr IRBuilder::convertBoolLiteral(Position position, bool value) {
    return std::make_unique<ConstantExpr>(position, BuiltinTypes::Get().fBool,
                                          std::vector<double>{value ? 1.0 : 0.0});
}

bool IRBuilder::checkLiteralRange(const Expression& value, const Type& type) {
    const ConstantExpr* c = ConstantFolder::constantOf(value);
    if (!c || !value.type().componentType().isLiteral() || !type.componentType().isInteger()) {
        return true;
    }
    const Type& target = type.componentType();
    double lo = target.highPrecision() ? -2147483648.0 : -32768.0;
    double hi = target.highPrecision() ? 2147483647.0 : 32767.0;
    for (double v : c->values()) {
        if (v < lo || v > hi) {
            fErrors.error(value.position(), "value is out of range for type '" + target.name() +
                                                "': " + ConstantFolder::formatInteger(v));
            return false;
        }
    }
    return true;
}

namespace {

// A name, function or method that was never called: not a value. skia points just past it,
// where the '(' should be.
bool incompleteValue(const Expression& e, ErrorReporter& errors) {
    Position after{e.position().end, e.position().end + 1};
    switch (e.kind()) {
    case Expression::Kind::kTypeReference:
        errors.error(after, "expected '(' to begin constructor invocation");
        return true;
    case Expression::Kind::kFunctionReference:
        errors.error(after, "expected '(' to begin function call");
        return true;
    case Expression::Kind::kMethodReference:
        errors.error(after, "expected '(' to begin method call");
        return true;
    default:
        return false;
    }
}

} // namespace

ExpressionPtr IRBuilder::coerce(ExpressionPtr value, const Type& type) {
    if (!value) {
        return nullptr;
    }
    if (incompleteValue(*value, fErrors)) {
        return nullptr;
    }
    if (value->type().matches(type)) {
        return value;
    }
    if (!value->type().canCoerceTo(type)) {
        fErrors.error(value->position(), "expected '" + type.displayName() + "', but found '" +
                                             value->type().displayName() + "'");
        return nullptr;
    }
    // A value out of range is reported and read on, wrapped to 32 bits, as skia goes on: what it
    // initialises stays declared.
    this->checkLiteralRange(*value, type);
    if (value->kind() == Expression::Kind::kConstant) {
        std::vector<double> values = value->as<ConstantExpr>().values();
        for (double& v : values) {
            v = type.componentType().isFloat() ? static_cast<double>(static_cast<float>(v))
                                               : ConstantFolder::wrapInt(v);
        }
        return std::make_unique<ConstantExpr>(value->position(), &type, std::move(values));
    }
    Position p = value->position();
    ExpressionArray args;
    args.push_back(std::move(value));
    return std::make_unique<ConstructorExpr>(p, &type, ConstructorExpr::Form::kCast, std::move(args));
}

void IRBuilder::checkModifiers(const Modifiers& modifiers, uint32_t permitted, bool layoutPermitted) {
    static constexpr std::pair<uint32_t, const char*> kNames[] = {
        {Modifiers::kConst, "const"},       {Modifiers::kUniform, "uniform"},
        {Modifiers::kFlat, "flat"},         {Modifiers::kNoperspective, "noperspective"},
        {Modifiers::kInline, "inline"},     {Modifiers::kNoinline, "noinline"},
        {Modifiers::kReadonly, "readonly"}, {Modifiers::kWriteonly, "writeonly"},
        {Modifiers::kBuffer, "buffer"},     {Modifiers::kWorkgroup, "workgroup"},
    };
    uint32_t inOut = modifiers.flags & (Modifiers::kIn | Modifiers::kOut);
    if (inOut && !(permitted & Modifiers::kIn)) {
        const char* name =
            inOut == (Modifiers::kIn | Modifiers::kOut) ? "inout" : (inOut & Modifiers::kIn ? "in" : "out");
        fErrors.error(modifiers.position, std::string("'") + name + "' is not permitted here");
    }
    for (const auto& [flag, name] : kNames) {
        if ((modifiers.flags & flag) && !(permitted & flag)) {
            fErrors.error(modifiers.position, std::string("'") + name + "' is not permitted here");
        }
    }
    if (modifiers.layoutColor && !layoutPermitted) {
        fErrors.error(modifiers.position, "layout qualifier 'color' is not permitted here");
    }
    for (const std::string& qualifier : modifiers.refusedLayout) {
        fErrors.error(modifiers.position, "layout qualifier '" + qualifier + "' is not permitted here");
    }
}

const Type* IRBuilder::convertStruct(Position position, std::string_view name,
                                     std::vector<Type::Field> fields) {
    if (fields.empty()) {
        fErrors.error(position, "struct '" + std::string(name) + "' must contain at least one field");
        return nullptr;
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (fields[i].name == fields[j].name) {
                fErrors.error(fields[i].position, "field '" + fields[i].name +
                                                      "' was already defined in the same struct ('" +
                                                      std::string(name) + "')");
                return nullptr;
            }
        }
        if (fields[i].type->isChild()) {
            fErrors.error(fields[i].position,
                          "opaque type '" + fields[i].type->name() + "' is not permitted in a struct");
            return nullptr;
        }
    }
    fProgram.types.push_back(Type::MakeStruct(position, std::string(name), std::move(fields)));
    const Type* type = fProgram.types.back().get();
    if (type->slotCount() >= kSlotLimit) {
        fErrors.error(position, "struct is too large");
    }
    Symbol symbol(Symbol::Kind::kType);
    symbol.type = type;
    if (!this->defineSymbol(position, type->name(), symbol)) {
        return nullptr;
    }
    return type;
}

StatementPtr IRBuilder::convertVarDeclaration(VarDeclarationInput in, bool global) {
    const Type* type = in.baseType;
    if (!type) {
        return nullptr;
    }
    bool ok = true;
    if (in.hasArraySize) {
        if (type->isArray()) {
            fErrors.error(in.position, "multi-dimensional arrays are not supported");
            return nullptr;
        }
        if (!in.arraySize) {
            return nullptr;
        }
        type = this->arrayType(*type, *in.arraySize, in.arrayPosition);
        if (!type) {
            return nullptr;
        }
    }
    if ((type->isArray() ? type->componentType() : *type).kind() == Type::Kind::kOpaque) {
        fErrors.error(in.position, "invalid type");
        return nullptr;
    }
    const Modifiers& mods = in.modifiers;
    const bool isUniform = mods.flags & Modifiers::kUniform;
    const bool isConst = mods.flags & Modifiers::kConst;
    const Type& base = type->isArray() ? type->componentType() : *type;
    if ((mods.flags & (Modifiers::kHighp | Modifiers::kMediump | Modifiers::kLowp)) && base.isValue() &&
        (base.componentType().isBoolean() || base.componentType().name() == "half")) {
        fErrors.error(mods.position, "type '" + type->name() + "' does not support precision qualifiers");
        ok = false;
    }
    if (type->isVoid()) {
        fErrors.error(in.position, "variables of type 'void' are not allowed");
        return nullptr;
    }
    if (base.isChild()) {
        if (type->isArray()) {
            fErrors.error(in.position, "opaque type '" + base.name() + "' may not be used in an array");
            ok = false;
        }
        if (!global) {
            fErrors.error(in.position, "variables of type '" + base.name() + "' must be global");
            ok = false;
        }
        if (!isUniform) {
            fErrors.error(in.position, "variables of type '" + base.name() + "' must be uniform");
            ok = false;
        }
        if (in.value) {
            fErrors.error(in.value->position(),
                          "opaque type '" + base.name() + "' cannot use initializer expressions");
            ok = false;
        }
    } else if (isUniform) {
        bool allowed =
            (base.isValue() && !base.isBoolean()) && !(base.isMatrix() && base.componentType().isInteger());
        if (!allowed) {
            fErrors.error(in.position, "variables of type '" + type->name() + "' may not be uniform");
            ok = false;
        }
        if (in.hasValue) {
            fErrors.error(in.valuePosition, "'uniform' variables cannot use initializer expressions");
            ok = false;
        }
    }
    if (mods.layoutColor && !isUniform) {
        fErrors.error(in.position, "'layout(color)' is only permitted on 'uniform' variables");
        ok = false;
    }
    if (mods.layoutColor && (!base.isVector() || !base.isFloat() || base.columns() < 3)) {
        fErrors.error(in.position,
                      "'layout(color)' is not permitted on variables of type '" + type->name() + "'");
        ok = false;
    }
    if ((mods.flags & Modifiers::kIn) && isUniform) {
        fErrors.error(in.position, "'in uniform' variables not permitted");
        ok = false;
    }
    if (global) {
        this->checkModifiers(mods,
                             Modifiers::kConst | Modifiers::kUniform | Modifiers::kHighp |
                                 Modifiers::kMediump | Modifiers::kLowp,
                             true);
    } else {
        this->checkModifiers(
            mods, Modifiers::kConst | Modifiers::kHighp | Modifiers::kMediump | Modifiers::kLowp, false);
    }
    if (in.hasValue && type->isOrContainsArray()) {
        fErrors.error(in.valuePosition,
                      "initializers are not permitted on arrays (or structs containing arrays)");
        return nullptr;
    }
    if (in.hasValue && !in.value) {
        return nullptr;
    }
    if (in.value) {
        if (!base.isChild()) {
            in.value = this->coerce(std::move(in.value), *type);
            if (!in.value) {
                return nullptr;
            }
        }
    }
    if (isConst) {
        if (!in.value) {
            fErrors.error(in.position, "'const' variables must be initialized");
            return nullptr;
        }
        if (in.value && !ConstantFolder::constantOf(*in.value)) {
            fErrors.error(in.value->position(), "'const' variable initializer must be a constant expression");
            return nullptr;
        }
    } else if (global && in.value && !ConstantFolder::constantOf(*in.value)) {
        fErrors.error(in.value->position(), "global variable initializer must be a constant expression");
        return nullptr;
    }
    Variable* var = this->makeVariable(in.name, type, in.namePosition,
                                       global ? Variable::Storage::kGlobal : Variable::Storage::kLocal, mods);
    if (isConst && in.value) {
        var->constantValue = in.value->clone();
    }
    Symbol symbol(Symbol::Kind::kVariable);
    symbol.variable = var;
    // A variable with a bad type or modifiers is still declared, so its uses report nothing more.
    if (!this->defineSymbol(in.position, in.name, symbol) || !ok) {
        return std::make_unique<NopStatement>(in.position);
    }
    if (!base.isChild()) {
        (global ? fGlobalVariables : fLocalVariables).push_back({var, in.position});
    }
    if (global) {
        if (base.isChild()) {
            var->childIndex = static_cast<int>(fProgram.children.size());
            fProgram.children.push_back(var);
            return std::make_unique<NopStatement>(in.position);
        }
        if (isUniform) {
            var->uniformIndex = static_cast<int>(fProgram.uniforms.size());
            fProgram.uniforms.push_back(var);
            return std::make_unique<NopStatement>(in.position);
        }
        fProgram.globals.push_back(std::make_unique<VarDeclaration>(in.position, var, std::move(in.value)));
        return std::make_unique<NopStatement>(in.position);
    }
    return std::make_unique<VarDeclaration>(in.position, var, std::move(in.value));
}

StatementPtr IRBuilder::convertExpressionStatement(ExpressionPtr expression) {
    if (!expression || incompleteValue(*expression, fErrors)) {
        return nullptr;
    }
    return std::make_unique<ExpressionStatement>(std::move(expression));
}

StatementPtr IRBuilder::convertIf(Position position, ExpressionPtr test, StatementPtr ifTrue,
                                  StatementPtr ifFalse) {
    test = this->coerce(std::move(test), *BuiltinTypes::Get().fBool);
    if (!test || !ifTrue) {
        return nullptr;
    }
    // A constant test keeps only the branch taken, as skia folds it.
    if (const ConstantExpr* c = ConstantFolder::constantOf(*test)) {
        if (c->values()[0] != 0) {
            return ifTrue;
        }
        return ifFalse ? std::move(ifFalse) : std::make_unique<NopStatement>(position);
    }
    return std::make_unique<IfStatement>(position, std::move(test), std::move(ifTrue), std::move(ifFalse));
}

StatementPtr IRBuilder::convertBlock(Position position, std::vector<StatementPtr> statements) {
    return std::make_unique<BlockStatement>(position, std::move(statements));
}

StatementPtr IRBuilder::convertReturn(Position position, ExpressionPtr value, bool hadValue) {
    if (!fCurrentFunction || (hadValue && !value)) {
        return std::make_unique<ReturnStatement>(position, nullptr);
    }
    // Checked now, reported when the function's body has been read.
    fErrors.holdIn(&fReturnErrors);
    StatementPtr result = this->checkReturn(position, std::move(value));
    fErrors.holdIn(nullptr);
    return result;
}

StatementPtr IRBuilder::checkReturn(Position position, ExpressionPtr value) {
    const Type& returnType = *fCurrentFunction->returnType;
    if (returnType.isVoid()) {
        if (value) {
            fErrors.error(value->position(), "may not return a value from a void function");
            return std::make_unique<ReturnStatement>(position, nullptr);
        }
        return std::make_unique<ReturnStatement>(position, nullptr);
    }
    if (!value) {
        fErrors.error(position, "expected function to return '" + returnType.displayName() + "'");
        return std::make_unique<ReturnStatement>(position, nullptr);
    }
    value = this->coerce(std::move(value), returnType);
    return std::make_unique<ReturnStatement>(position, std::move(value));
}

StatementPtr IRBuilder::convertBreak(Position position) {
    if (fBreakables.empty()) {
        fErrors.error(position, "break statement must be inside a loop or switch");
    }
    return std::make_unique<BreakStatement>(position);
}

StatementPtr IRBuilder::convertContinue(Position position) {
    bool inLoop = false;
    for (Breakable b : fBreakables) {
        inLoop = inLoop || b == Breakable::kLoop;
    }
    if (!inLoop) {
        fErrors.error(position, "continue statement must be inside a loop");
    } else if (fBreakables.back() == Breakable::kSwitch) {
        fErrors.error(position, "continue statement cannot be used in a switch");
    }
    return std::make_unique<ContinueStatement>(position);
}

void IRBuilder::beginSwitch() {
    fBreakables.push_back(Breakable::kSwitch);
}

std::optional<int64_t> IRBuilder::convertCaseValue(ExpressionPtr value) {
    if (!value) {
        return std::nullopt;
    }
    Position p = value->position();
    value = this->coerce(std::move(value), *BuiltinTypes::Get().fInt);
    if (!value) {
        return std::nullopt;
    }
    const ConstantExpr* c = ConstantFolder::constantOf(*value);
    if (!c) {
        fErrors.error(p, "case value must be a constant integer");
        return std::nullopt;
    }
    return ConstantFolder::toInt32(c->values()[0]);
}

StatementPtr IRBuilder::endSwitch(Position position, ExpressionPtr value,
                                  std::vector<SwitchStatement::Case> cases) {
    fBreakables.pop_back();
    value = this->coerce(std::move(value), *BuiltinTypes::Get().fInt);
    if (!value) {
        return nullptr;
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (!cases[i].isDefault && !cases[j].isDefault && cases[i].value == cases[j].value) {
                fErrors.error(cases[i].position,
                              "duplicate case value '" + std::to_string(cases[i].value) + "'");
                return nullptr;
            }
        }
    }
    return std::make_unique<SwitchStatement>(position, std::move(value), std::move(cases));
}

} // namespace skc::sksl
