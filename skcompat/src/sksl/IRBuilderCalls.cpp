#include "src/sksl/BuiltinTypes.h"
#include "src/sksl/ConstantFolder.h"
#include "src/sksl/IRBuilder.h"
#include "src/sksl/Intrinsics.h"

namespace skc::sksl {

namespace {

std::string argumentList(const ExpressionArray& args) {
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        out += (i ? ", " : "") + typeDisplayName(*args[i]);
    }
    return out + ")";
}

} // namespace

void IRBuilder::reportArity(Position position, std::string_view name, size_t expected, size_t found) {
    fErrors.error(position, "call to '" + std::string(name) + "' expected " + std::to_string(expected) +
                                " argument" + (expected == 1 ? "" : "s") + ", but found " +
                                std::to_string(found));
}

ExpressionPtr IRBuilder::convertCall(Position position, ExpressionPtr function, ExpressionArray arguments) {
    if (!function) {
        return nullptr;
    }
    for (ExpressionPtr& arg : arguments) {
        if (!arg) {
            // Arguments that failed still count for a user function's one declaration.
            if (function->kind() == Expression::Kind::kFunctionReference) {
                const auto& ref = function->as<FunctionReference>();
                if (ref.overloads().size() == 1 &&
                    ref.overloads()[0]->parameters.size() != arguments.size()) {
                    this->reportArity(position, ref.name(), ref.overloads()[0]->parameters.size(),
                                      arguments.size());
                }
            }
            return nullptr;
        }
    }
    switch (function->kind()) {
    case Expression::Kind::kTypeReference:
        return this->convertConstructor(position, function->as<TypeReference>().referenced(),
                                        std::move(arguments));
    case Expression::Kind::kFunctionReference: {
        const auto& ref = function->as<FunctionReference>();
        if (!ref.overloads().empty()) {
            return this->convertFunctionCall(position, ref, std::move(arguments));
        }
        return this->convertIntrinsicCall(position, ref.name(), std::move(arguments));
    }
    case Expression::Kind::kMethodReference:
        return this->convertChildCall(position, function->as<MethodReference>().child(),
                                      std::move(arguments));
    default:
        fErrors.error(position, "not a function");
        return nullptr;
    }
}

ExpressionPtr IRBuilder::convertFunctionCall(Position position, const FunctionReference& ref,
                                             ExpressionArray args) {
    const FunctionDeclaration* best = nullptr;
    if (ref.overloads().size() == 1) {
        best = ref.overloads()[0];
        if (best->isMain) {
            fErrors.error(position, "call to 'main' is not allowed");
            return nullptr;
        }
        if (best->parameters.size() != args.size()) {
            this->reportArity(position, ref.name(), best->parameters.size(), args.size());
            return nullptr;
        }
    } else {
        CoercionCost bestCost = CoercionCost::Impossible();
        for (const FunctionDeclaration* f : ref.overloads()) {
            if (f->parameters.size() != args.size()) {
                continue;
            }
            CoercionCost cost = CoercionCost::Free();
            for (size_t i = 0; i < args.size(); ++i) {
                cost = cost + args[i]->type().coercionCost(*f->parameters[i]->type);
            }
            if (cost.isPossible() && (!best || cost < bestCost)) {
                best = f;
                bestCost = cost;
            }
        }
        if (!best) {
            fErrors.error(position, "no match for " + ref.name() + argumentList(args));
            return nullptr;
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const Variable& param = *best->parameters[i];
        args[i] = this->coerce(std::move(args[i]), *param.type);
        if (!args[i]) {
            return nullptr;
        }
        if (param.isOut() && !this->checkAssignable(*args[i])) {
            return nullptr;
        }
    }
    if (fCurrentFunction) {
        fCurrentFunction->callees.push_back(best);
    }
    auto call = std::make_unique<FunctionCallExpr>(position, best->returnType, best, std::move(args));
    fCalls.push_back({position, best});
    return call;
}

ExpressionPtr IRBuilder::convertIntrinsicCall(Position position, std::string_view name,
                                              ExpressionArray args) {
    if (name == "sample") {
        // The older spelling of child.eval(coords): only with a child first; otherwise the name is
        // as unknown as skia finds it.
        if (args.empty() || args[0]->kind() != Expression::Kind::kVariableReference ||
            !args[0]->type().isChild()) {
            fErrors.error({position.start, position.start + 6}, "unknown identifier 'sample'");
            return nullptr;
        }
        const Variable& child = args[0]->as<VariableReference>().variable();
        args.erase(args.begin());
        return this->convertChildCall(position, child, std::move(args));
    }
    if (std::optional<std::string_view> declaration = unsupportedDeclaration(name)) {
        fErrors.error(position, "call to '" + std::string(*declaration) + "' is not supported");
        return nullptr;
    }
    const bool single = isSingleDeclaration(name);
    if (single) {
        if (args.size() != 1) {
            this->reportArity(position, name, 1, args.size());
            return nullptr;
        }
        if (isIncomplete(*args[0])) {
            this->coerce(std::move(args[0]), *BuiltinTypes::Get().fVoid);
            return nullptr;
        }
    }
    std::vector<const Type*> types;
    for (const ExpressionPtr& a : args) {
        types.push_back(&a->type());
    }
    std::optional<IntrinsicMatch> match = matchIntrinsic(name, types);
    if (!match && single && (name == "toLinearSrgb" || name == "fromLinearSrgb")) {
        // Declared for half3 only: the argument is converted to it, or refused as a conversion.
        const BuiltinTypes& t = BuiltinTypes::Get();
        this->coerce(std::move(args[0]), t.vector(*t.fHalf, 3));
        return nullptr;
    }
    if (!match) {
        fErrors.error(position, "no match for " + std::string(name) + argumentList(args));
        return nullptr;
    }
    std::vector<std::vector<double>> constants;
    bool allConstant = true;
    for (size_t i = 0; i < args.size(); ++i) {
        args[i] = this->coerce(std::move(args[i]), *match->parameterTypes[i]);
        if (!args[i]) {
            return nullptr;
        }
        if (const ConstantExpr* c = ConstantFolder::constantOf(*args[i])) {
            constants.push_back(c->values());
        } else {
            allConstant = false;
        }
    }
    if (allConstant) {
        if (auto folded = foldIntrinsic(match->kind, *match->returnType, match->parameterTypes, constants)) {
            return std::make_unique<ConstantExpr>(position, match->returnType, std::move(*folded));
        }
    }
    return std::make_unique<IntrinsicCallExpr>(position, match->returnType, match->kind, std::move(args));
}

ExpressionPtr IRBuilder::convertChildCall(Position position, const Variable& child, ExpressionArray args) {
    const BuiltinTypes& t = BuiltinTypes::Get();
    std::vector<const Type*> params;
    switch (child.type->kind()) {
    case Type::Kind::kShader:
        params = {&t.vector(*t.fFloat, 2)};
        break;
    case Type::Kind::kColorFilter:
        params = {&t.vector(*t.fHalf, 4)};
        break;
    default:
        params = {&t.vector(*t.fHalf, 4), &t.vector(*t.fHalf, 4)};
        break;
    }
    bool ok = args.size() == params.size();
    for (size_t i = 0; ok && i < args.size(); ++i) {
        ok = args[i]->type().canCoerceTo(*params[i]);
    }
    if (!ok) {
        fErrors.error(position, "no match for " + child.type->name() + "::eval" + argumentList(args));
        return nullptr;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        args[i] = this->coerce(std::move(args[i]), *params[i]);
        if (!args[i]) {
            return nullptr;
        }
    }
    return std::make_unique<ChildCallExpr>(position, &t.vector(*t.fHalf, 4), &child, std::move(args));
}

ExpressionPtr IRBuilder::makeConstructor(Position position, const Type& type, ConstructorExpr::Form form,
                                         ExpressionArray arguments) {
    ConstantFolder::Result folded = ConstantFolder::foldConstructor(position, type, form, arguments);
    if (!folded.error.empty()) {
        fErrors.error(arguments[0]->position(), folded.error);
    } else if (folded.folded) {
        return std::move(folded.folded);
    }
    return std::make_unique<ConstructorExpr>(position, &type, form, std::move(arguments));
}

ExpressionPtr IRBuilder::castComponents(ExpressionPtr value, const Type& componentType) {
    const Type& from = value->type();
    if (&from.componentType() == &componentType) {
        return value;
    }
    const BuiltinTypes& t = BuiltinTypes::Get();
    const Type& to = from.isScalar()
                         ? componentType
                         : (from.isVector() ? t.vector(componentType, from.columns())
                                            : t.matrix(componentType, from.columns(), from.rows()));
    if (from.componentType().isLiteral() && value->kind() == Expression::Kind::kConstant) {
        // A bare number becomes a value of the component type directly (range checked).
        if (!this->checkLiteralRange(*value, to)) {
            return nullptr;
        }
    }
    Position p = value->position();
    ExpressionArray args;
    args.push_back(std::move(value));
    return this->makeConstructor(p, to, ConstructorExpr::Form::kCast, std::move(args));
}

ExpressionPtr IRBuilder::convertConstructor(Position position, const Type& type, ExpressionArray args) {
    for (ExpressionPtr& a : args) {
        if (isIncomplete(*a)) {
            if (type.isStruct()) {
                // A struct's fields take their arguments by conversion.
                this->coerce(std::move(a), *BuiltinTypes::Get().fVoid);
            } else {
                fErrors.error(position,
                              "'<INVALID>' is not a valid parameter to '" + type.name() + "' constructor");
            }
            return nullptr;
        }
    }
    if (type.isArray()) {
        fErrors.error(position, "construction of array type '" + type.name() + "' is not supported");
        return nullptr;
    }
    if (type.isStruct()) {
        if (args.size() != type.fields().size()) {
            fErrors.error(position, "invalid arguments to '" + type.name() + "' constructor (expected " +
                                        std::to_string(type.fields().size()) + " elements, but found " +
                                        std::to_string(args.size()) + ")");
            return nullptr;
        }
        for (size_t i = 0; i < args.size(); ++i) {
            args[i] = this->coerce(std::move(args[i]), *type.fields()[i].type);
            if (!args[i]) {
                return nullptr;
            }
        }
        return this->makeConstructor(position, type, ConstructorExpr::Form::kStruct, std::move(args));
    }
    if (!type.isValue()) {
        fErrors.error(position, "cannot construct '" + type.name() + "'");
        return nullptr;
    }
    return this->convertScalarOrVectorOrMatrixConstructor(position, type, std::move(args));
}

ExpressionPtr IRBuilder::convertScalarOrVectorOrMatrixConstructor(Position position, const Type& type,
                                                                  ExpressionArray args) {
    const Type& component = type.componentType();
    for (const ExpressionPtr& a : args) {
        if (!a->type().isValue()) {
            fErrors.error(position, "'" + a->type().displayName() + "' is not a valid parameter to '" +
                                        type.name() + "' constructor");
            return nullptr;
        }
    }
    if (type.isScalar()) {
        if (args.size() != 1) {
            fErrors.error(position, "invalid arguments to '" + type.name() +
                                        "' constructor, (expected exactly 1 argument, but found " +
                                        std::to_string(args.size()) + ")");
            return nullptr;
        }
        const Type& from = args[0]->type();
        if (!from.isScalar()) {
            // skia suggests the first component only where it already has the scalar's type.
            std::string suggestion =
                from.componentType().matches(type)
                    ? std::string("; use '") + (from.isMatrix() ? "[0][0]" : ".x") + "' instead"
                    : "";
            fErrors.error(position, "'" + from.displayName() + "' is not a valid parameter to '" +
                                        type.name() + "' constructor" + suggestion);
            return nullptr;
        }
        if (from.matches(type)) {
            args[0]->setPosition(position);
            return std::move(args[0]);
        }
        ExpressionPtr cast = this->castComponents(std::move(args[0]), type);
        if (cast) {
            cast->setPosition(position);
        }
        return cast;
    }
    if (args.size() == 1) {
        const Type& from = args[0]->type();
        if (from.isScalar()) {
            ExpressionPtr scalar = this->castComponents(std::move(args[0]), component);
            if (!scalar) {
                return nullptr;
            }
            ExpressionArray one;
            one.push_back(std::move(scalar));
            return this->makeConstructor(position, type,
                                         type.isVector() ? ConstructorExpr::Form::kSplat
                                                         : ConstructorExpr::Form::kDiagonal,
                                         std::move(one));
        }
        if (from.kind() == type.kind() && from.columns() == type.columns() && from.rows() == type.rows()) {
            ExpressionPtr cast = this->castComponents(std::move(args[0]), component);
            if (cast) {
                cast->setPosition(position);
            }
            return cast;
        }
        if (type.isMatrix() && from.isMatrix()) {
            ExpressionPtr cast = this->castComponents(std::move(args[0]), component);
            if (!cast) {
                return nullptr;
            }
            ExpressionArray one;
            one.push_back(std::move(cast));
            return this->makeConstructor(position, type, ConstructorExpr::Form::kMatrixResize,
                                         std::move(one));
        }
        if (type.isVector() && from.isVector() && from.columns() > type.columns()) {
            static const char* kMasks[] = {"", ".x", ".xy", ".xyz"};
            fErrors.error(position, "'" + from.displayName() + "' is not a valid parameter to '" +
                                        type.name() + "' constructor; use '" + kMasks[type.columns()] +
                                        "' instead");
            return nullptr;
        }
        if (from.isMatrix() && !(type.isVector() && from.slotCount() == type.slotCount())) {
            fErrors.error(position, "'" + from.displayName() + "' is not a valid parameter to '" +
                                        type.name() + "' constructor");
            return nullptr;
        }
    } else {
        for (const ExpressionPtr& a : args) {
            if (a->type().isMatrix()) {
                fErrors.error(position, "'" + a->type().displayName() + "' is not a valid parameter to '" +
                                            type.name() + "' constructor");
                return nullptr;
            }
        }
    }
    int slots = 0;
    for (const ExpressionPtr& a : args) {
        slots += a->type().slotCount();
    }
    if (slots != type.slotCount()) {
        fErrors.error(position, "invalid arguments to '" + type.name() + "' constructor (expected " +
                                    std::to_string(type.slotCount()) + " scalars, but found " +
                                    std::to_string(slots) + ")");
        return nullptr;
    }
    for (ExpressionPtr& a : args) {
        a = this->castComponents(std::move(a), component);
        if (!a) {
            return nullptr;
        }
    }
    return this->makeConstructor(position, type, ConstructorExpr::Form::kCompound, std::move(args));
}

} // namespace skc::sksl
