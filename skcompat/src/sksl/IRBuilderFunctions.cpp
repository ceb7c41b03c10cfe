#include "src/sksl/Analysis.h"
#include "src/sksl/BuiltinTypes.h"
#include "src/sksl/ConstantFolder.h"
#include "src/sksl/IRBuilder.h"
#include "src/sksl/Intrinsics.h"

#include <functional>

namespace skc::sksl {

namespace {

bool isColorType(const Type& t) {
    return t.isVector() && t.isFloat() && t.columns() == 4;
}

// main's parameters may be plain or 'in', nothing else.
bool plainParameter(const IRBuilder::ParameterInput& p) {
    return (p.modifiers.flags &
            ~(Modifiers::kIn | Modifiers::kHighp | Modifiers::kMediump | Modifiers::kLowp)) == 0;
}

} // namespace

FunctionDeclaration* IRBuilder::convertFunctionDeclaration(Position position, Modifiers modifiers,
                                                           const Type* returnType,
                                                           Position returnTypePosition, std::string name,
                                                           Position namePosition,
                                                           std::vector<ParameterInput> parameters) {
    this->checkModifiers(modifiers,
                         Modifiers::kInline | Modifiers::kNoinline | Modifiers::kHighp | Modifiers::kMediump |
                             Modifiers::kLowp,
                         false);
    if (!returnType) {
        return nullptr;
    }
    if (returnType->isArray()) {
        fErrors.error(returnTypePosition,
                      "functions may not return type '" + returnType->displayName() + "'");
        return nullptr;
    }
    if (returnType->isChild()) {
        fErrors.error(returnTypePosition,
                      "functions may not return opaque type '" + returnType->name() + "'");
        return nullptr;
    }
    bool ok = true;
    for (const ParameterInput& p : parameters) {
        this->checkModifiers(p.modifiers,
                             Modifiers::kConst | Modifiers::kIn | Modifiers::kOut | Modifiers::kHighp |
                                 Modifiers::kMediump | Modifiers::kLowp,
                             false);
        if (!p.type) {
            ok = false;
        } else if (p.type->isChild()) {
            // Children are reached only through their uniforms, never passed on; skia reports the
            // first such parameter and declares no function.
            if (p.modifiers.flags & Modifiers::kOut) {
                fErrors.error(p.modifiers.position, "'out' is not permitted here");
            }
            fErrors.error(p.position, "parameters of type '" + p.type->name() + "' not allowed");
            ok = false;
            break;
        }
    }
    if (isIntrinsicName(name)) {
        fErrors.error(position, "duplicate definition of intrinsic function '" + name + "'");
        return nullptr;
    }
    // main's form is checked even when a parameter's type failed (that parameter fits no form).
    if (name == "main") {
        const BuiltinTypes& t = BuiltinTypes::Get();
        const auto isColor = [](const Type* type) { return type && isColorType(*type); };
        if (!isColorType(*returnType)) {
            fErrors.error(position, "'main' must return: 'vec4', 'float4', or 'half4'");
            return nullptr;
        }
        switch (fProgram.kind) {
        case ProgramKind::kShader:
            if (parameters.size() != 1 || !parameters[0].type ||
                !parameters[0].type->matches(t.vector(*t.fFloat, 2)) || !plainParameter(parameters[0])) {
                fErrors.error(position, "'main' parameter must be 'float2' or 'vec2'");
                return nullptr;
            }
            break;
        case ProgramKind::kColorFilter:
            if (parameters.size() != 1 || !isColor(parameters[0].type) || !plainParameter(parameters[0])) {
                fErrors.error(position, "'main' parameter must be 'vec4', 'float4', or 'half4'");
                return nullptr;
            }
            break;
        case ProgramKind::kBlender:
            if (parameters.size() != 2 || !isColor(parameters[0].type) || !isColor(parameters[1].type) ||
                !plainParameter(parameters[0]) || !plainParameter(parameters[1])) {
                fErrors.error(position, "'main' parameters must be (vec4|float4|half4, vec4|float4|half4)");
                return nullptr;
            }
            break;
        }
    }
    if (!ok) {
        return nullptr;
    }

    std::vector<const Variable*> params;
    for (const ParameterInput& p : parameters) {
        params.push_back(
            this->makeVariable(p.name, p.type, p.position, Variable::Storage::kParameter, p.modifiers));
    }

    auto& globals = fScopes.front();
    auto found = globals.find(name);
    if (found != globals.end() && found->second.kind != Symbol::Kind::kFunctions) {
        fErrors.error(position, "symbol '" + name + "' was already defined");
        return nullptr;
    }
    if (found != globals.end()) {
        for (FunctionDeclaration* existing : found->second.functions) {
            if (existing->parameters.size() != params.size()) {
                continue;
            }
            bool same = true;
            for (size_t i = 0; i < params.size() && same; ++i) {
                same = existing->parameters[i]->type == params[i]->type;
            }
            if (!same) {
                continue;
            }
            if (existing->returnType != returnType) {
                FunctionDeclaration candidate;
                candidate.name = name;
                candidate.returnType = returnType;
                candidate.parameters = params;
                fErrors.error(returnTypePosition, "functions '" + candidate.description() + "' and '" +
                                                      existing->description() +
                                                      "' differ only in return type");
                return nullptr;
            }
            for (size_t i = 0; i < params.size(); ++i) {
                uint32_t mask = Modifiers::kIn | Modifiers::kOut | Modifiers::kConst;
                uint32_t a = existing->parameters[i]->modifiers.flags & mask;
                uint32_t b = params[i]->modifiers.flags & mask;
                // A plain parameter is an 'in' parameter.
                if ((a & ~Modifiers::kIn) != (b & ~Modifiers::kIn) || ((a & Modifiers::kOut) && a != b)) {
                    fErrors.error(parameters[i].position, "modifiers on parameter " + std::to_string(i + 1) +
                                                              " differ between declaration and definition");
                    return nullptr;
                }
            }
            // The body reads the parameters under the names the first declaration gave them.
            return existing;
        }
    }
    auto decl = std::make_unique<FunctionDeclaration>();
    decl->position = position;
    decl->name = name;
    decl->modifiers = modifiers;
    decl->parameters = std::move(params);
    decl->returnType = returnType;
    decl->isMain = name == "main";
    FunctionDeclaration* raw = decl.get();
    fProgram.functions.push_back(std::move(decl));
    if (found == globals.end()) {
        Symbol symbol(Symbol::Kind::kFunctions);
        symbol.functions.push_back(raw);
        globals.emplace(name, std::move(symbol));
    } else {
        found->second.functions.push_back(raw);
    }
    (void)namePosition;
    return raw;
}

void IRBuilder::beginFunctionBody(FunctionDeclaration* function) {
    this->pushScope();
    fCurrentFunction = function;
    fLocalVariables.clear();
    fReturnErrors.clear();
    if (!function) {
        return;
    }
    for (const Variable* p : function->parameters) {
        if (p->name.empty()) {
            continue;
        }
        Symbol symbol(Symbol::Kind::kVariable);
        symbol.variable = p;
        this->defineSymbol(p->position, p->name, symbol);
    }
}

void IRBuilder::endFunctionBody(FunctionDeclaration* function, Position bodyPosition,
                                std::vector<StatementPtr> statements) {
    this->popScope();
    fCurrentFunction = nullptr;
    if (!function) {
        return;
    }
    auto body = std::make_unique<BlockStatement>(bodyPosition, std::move(statements));
    if (function->body) {
        fErrors.error(bodyPosition, "function '" + function->description() + "' was already defined");
        return;
    }
    fErrors.report(fReturnErrors);
    fReturnErrors.clear();
    // The parameters and locals together, reported at the first that reaches the limit.
    int64_t slots = 0;
    bool reported = false;
    auto count = [&](const Variable& v, Position at) {
        const int64_t before = slots;
        slots += v.type->slotCount();
        if (!reported && before < kSlotLimit && slots >= kSlotLimit) {
            reported = true;
            fErrors.error(at, "variable '" + v.name + "' exceeds the stack size limit");
        }
    };
    for (const Variable* p : function->parameters) {
        count(*p, bodyPosition);
    }
    for (const SizedVariable& local : fLocalVariables) {
        count(*local.variable, local.position);
    }
    if (!function->returnType->isVoid() && !Analysis::returnsOnAllPaths(*body)) {
        fErrors.error(bodyPosition, "function '" + function->name + "' can exit without returning a value");
    }
    function->body = std::move(body);
    fDefinitions.push_back(function);
}

void IRBuilder::finish() {
    // Program-wide checks run only on a program without errors, in rounds: the globals' size and
    // calls of functions never defined, in source order; then index expressions; then recursion.
    if (fErrors.errorCount() > 0) {
        return;
    }
    int64_t globalSlots = 0;
    auto countGlobal = [&](const SizedVariable& g) {
        const int64_t before = globalSlots;
        globalSlots += g.variable->type->slotCount();
        if (before < kSlotLimit && globalSlots >= kSlotLimit) {
            fErrors.error(g.position, "global variable '" + g.variable->name + "' exceeds the size limit");
        }
    };
    auto nextGlobal = fGlobalVariables.begin();
    for (const Call& call : fCalls) {
        for (; nextGlobal != fGlobalVariables.end() && nextGlobal->position.start < call.position.start;
             ++nextGlobal) {
            countGlobal(*nextGlobal);
        }
        if (!call.function->body) {
            fErrors.error(call.position, "function '" + call.function->description() + "' is not defined");
        }
    }
    for (; nextGlobal != fGlobalVariables.end(); ++nextGlobal) {
        countGlobal(*nextGlobal);
    }
    if (fErrors.errorCount() > 0) {
        return;
    }
    for (size_t i = 0; i < fNonConstantIndices.size(); ++i) {
        if (i == 0 || fNonConstantIndices[i].function != fNonConstantIndices[i - 1].function) {
            fErrors.error(fNonConstantIndices[i].position, "index expression must be constant");
        }
    }
    if (fErrors.errorCount() > 0) {
        return;
    }
    // A call cycle back to a function: report it once, listing the chain.
    for (const FunctionDeclaration* start : fDefinitions) {
        std::vector<const FunctionDeclaration*> chain{start};
        std::vector<const FunctionDeclaration*> visited;
        std::function<bool(const FunctionDeclaration*)> visit = [&](const FunctionDeclaration* f) {
            for (const FunctionDeclaration* callee : f->callees) {
                if (callee == start) {
                    chain.push_back(callee);
                    return true;
                }
                if (std::find(visited.begin(), visited.end(), callee) != visited.end()) {
                    continue;
                }
                visited.push_back(callee);
                chain.push_back(callee);
                if (visit(callee)) {
                    return true;
                }
                chain.pop_back();
            }
            return false;
        };
        if (visit(start)) {
            std::string message = "potential recursion (function call cycle) not allowed:";
            for (const FunctionDeclaration* f : chain) {
                message += "\n\t" + f->description();
            }
            fErrors.error(start->body->position(), message);
            break;
        }
    }
    for (const auto& f : fProgram.functions) {
        if (f->isMain && f->body) {
            fProgram.main = f.get();
        }
    }
}

void IRBuilder::beginFor(const Statement* initializer) {
    fBreakables.push_back(Breakable::kLoop);
    if (initializer && initializer->kind() == Statement::Kind::kVarDeclaration) {
        fLoopIndices.push_back(&initializer->as<VarDeclaration>().variable());
    } else {
        fLoopIndices.push_back(nullptr);
    }
}

StatementPtr IRBuilder::endFor(ForInput in) {
    fBreakables.pop_back();
    const Variable* index = fLoopIndices.back();
    fLoopIndices.pop_back();
    if (!in.body) {
        return nullptr;
    }
    // The condition must be a bool before the loop's form is looked at.
    if (in.test) {
        in.test = this->coerce(std::move(in.test), *BuiltinTypes::Get().fBool);
        if (!in.test) {
            return nullptr;
        }
    }
    if (!in.initializerPresent) {
        fErrors.error(in.afterInitializer, "missing init declaration");
        return nullptr;
    }
    if (!in.initializer) {
        return nullptr;
    }
    if (!in.singleDeclaration || in.initializer->kind() != Statement::Kind::kVarDeclaration) {
        fErrors.error(in.initializerPosition, "invalid init declaration");
        return nullptr;
    }
    const auto& decl = in.initializer->as<VarDeclaration>();
    const Type& indexType = *decl.variable().type;
    if (!indexType.isScalar() || !indexType.isNumber()) {
        fErrors.error(in.initializerPosition, "invalid type for loop index");
        return nullptr;
    }
    const ConstantExpr* start = decl.value() ? ConstantFolder::constantOf(*decl.value()) : nullptr;
    if (!start) {
        fErrors.error(in.initializerPosition, "loop index initializer must be a constant expression");
        return nullptr;
    }
    if (!in.testPresent) {
        fErrors.error(in.afterInitializer, "missing condition");
        return nullptr;
    }
    if (!in.test) {
        return nullptr;
    }
    Operator relation;
    double limit;
    {
        const Expression& test = *in.test;
        if (test.kind() != Expression::Kind::kBinary) {
            fErrors.error(test.position(), "invalid condition");
            return nullptr;
        }
        const auto& b = test.as<BinaryExpr>();
        relation = b.op();
        if (relation != Operator::kLt && relation != Operator::kGt && relation != Operator::kLtEq &&
            relation != Operator::kGtEq && relation != Operator::kEqEq && relation != Operator::kNeq) {
            fErrors.error(test.position(), "invalid relational operator");
            return nullptr;
        }
        if (b.left().kind() != Expression::Kind::kVariableReference ||
            &b.left().as<VariableReference>().variable() != index) {
            fErrors.error(test.position(), "expected loop index on left hand side of condition");
            return nullptr;
        }
        const ConstantExpr* c = ConstantFolder::constantOf(b.right());
        if (!c) {
            fErrors.error(test.position(), "loop index must be compared with a constant expression");
            return nullptr;
        }
        limit = c->values()[0];
    }
    if (!in.nextPresent) {
        fErrors.error(in.afterTest, "missing loop expression");
        return nullptr;
    }
    if (!in.next) {
        return nullptr;
    }
    double step = 0;
    {
        const Expression& next = *in.next;
        auto isIndex = [&](const Expression& e) {
            return e.kind() == Expression::Kind::kVariableReference &&
                   &e.as<VariableReference>().variable() == index;
        };
        switch (next.kind()) {
        case Expression::Kind::kPrefix:
        case Expression::Kind::kPostfix: {
            Operator op = next.kind() == Expression::Kind::kPrefix ? next.as<PrefixExpr>().op()
                                                                   : next.as<PostfixExpr>().op();
            const Expression& operand = next.kind() == Expression::Kind::kPrefix
                                            ? next.as<PrefixExpr>().operand()
                                            : next.as<PostfixExpr>().operand();
            if (!isIndex(operand)) {
                fErrors.error(next.position(), "expected loop index in loop expression");
                return nullptr;
            }
            step = op == Operator::kPlusPlus ? 1 : -1;
            break;
        }
        case Expression::Kind::kBinary: {
            const auto& b = next.as<BinaryExpr>();
            if (!isIndex(b.left())) {
                fErrors.error(next.position(), "expected loop index in loop expression");
                return nullptr;
            }
            if (b.op() == Operator::kEq) {
                fErrors.error(next.position(), "loop index must be modified by a constant expression");
                return nullptr;
            }
            if (b.op() != Operator::kPlusEq && b.op() != Operator::kMinusEq) {
                fErrors.error(next.position(), "invalid operator in loop expression");
                return nullptr;
            }
            const ConstantExpr* c = ConstantFolder::constantOf(b.right());
            if (!c) {
                fErrors.error(next.position(), "loop index must be modified by a constant expression");
                return nullptr;
            }
            step = b.op() == Operator::kPlusEq ? c->values()[0] : -c->values()[0];
            break;
        }
        default:
            fErrors.error(next.position(), "invalid loop expression");
            return nullptr;
        }
        if (step == 0) {
            fErrors.error(next.position(), "invalid loop expression");
            return nullptr;
        }
    }
    // Simulate the index: skia refuses loops that might not finish within this many steps.
    constexpr int kLimit = 100000;
    double value = start->values()[0];
    int count = 0;
    for (; count < kLimit; ++count) {
        bool go = false;
        switch (relation) {
        case Operator::kLt:
            go = value < limit;
            break;
        case Operator::kGt:
            go = value > limit;
            break;
        case Operator::kLtEq:
            go = value <= limit;
            break;
        case Operator::kGtEq:
            go = value >= limit;
            break;
        case Operator::kEqEq:
            go = value == limit;
            break;
        default:
            go = value != limit;
            break;
        }
        if (!go) {
            break;
        }
        value += step;
    }
    if (count == kLimit) {
        fErrors.error(in.position, "loop must guarantee termination in fewer iterations");
        return nullptr;
    }
    if (Analysis::writesVariable(*in.body, *index)) {
        fErrors.error(in.body->position(), "loop index must not be modified within body of the loop");
        return nullptr;
    }
    LoopInfo info{index, start->values()[0], step, count};
    return std::make_unique<ForStatement>(in.position, std::move(in.initializer), std::move(in.body), info);
}

} // namespace skc::sksl
