#include "src/sksl/BuiltinTypes.h"
#include "src/sksl/ConstantFolder.h"
#include "src/sksl/IRBuilder.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>

namespace skc::sksl {

namespace {

// The type both a and b (of one shape) convert to most cheaply; null when neither converts.
const Type* commonType(const Type& a, const Type& b) {
    // The same type under two names takes the right one's name, as skia does.
    if (a.matches(b)) {
        return &b;
    }
    if (a.isLiteral() && b.isLiteral()) {
        return a.isFloat() ? &a : &b;
    }
    CoercionCost ab = a.coercionCost(b);
    CoercionCost ba = b.coercionCost(a);
    if (!ab.isPossible() && !ba.isPossible()) {
        return nullptr;
    }
    return (ab.isPossible() && (!ba.isPossible() || ab < ba || !(ba < ab))) ? &b : &a;
}

// a's shape with the component type c.
const Type& withComponent(const Type& a, const Type& c) {
    const BuiltinTypes& t = BuiltinTypes::Get();
    if (a.isScalar()) {
        return c;
    }
    if (a.isVector()) {
        return t.vector(c, a.columns());
    }
    return t.matrix(c, a.columns(), a.rows());
}

struct BinaryTypes {
    const Type* left = nullptr;
    const Type* right = nullptr;
    const Type* result = nullptr;
};

std::optional<BinaryTypes> binaryTypes(const Type& l, Operator op, const Type& r) {
    const Type& boolType = *BuiltinTypes::Get().fBool;
    switch (op) {
    case Operator::kLogicalAnd:
    case Operator::kLogicalOr:
    case Operator::kLogicalXor:
        if (l.matches(boolType) && r.matches(boolType)) {
            return BinaryTypes{&l, &r, &boolType};
        }
        return std::nullopt;
    case Operator::kEqEq:
    case Operator::kNeq:
        if (l.isStruct() && l.matches(r)) {
            return BinaryTypes{&l, &r, &boolType};
        }
        if (!l.isValue() || !r.isValue()) {
            return std::nullopt;
        }
        if (const Type* c = commonType(l, r)) {
            return BinaryTypes{c, c, &boolType};
        }
        return std::nullopt;
    case Operator::kLt:
    case Operator::kGt:
    case Operator::kLtEq:
    case Operator::kGtEq:
        if (!l.isScalar() || !r.isScalar() || !l.isNumber() || !r.isNumber()) {
            return std::nullopt;
        }
        if (const Type* c = commonType(l, r)) {
            return BinaryTypes{c, c, &boolType};
        }
        return std::nullopt;
    case Operator::kPlus:
    case Operator::kMinus:
    case Operator::kStar:
    case Operator::kSlash:
        break;
    default:
        return std::nullopt;
    }
    if (!l.isValue() || !r.isValue() || !l.isNumber() || !r.isNumber()) {
        return std::nullopt;
    }
    const Type* c = commonType(l.componentType(), r.componentType());
    if (!c) {
        return std::nullopt;
    }
    const BuiltinTypes& t = BuiltinTypes::Get();
    if (op == Operator::kStar &&
        ((l.isMatrix() && (r.isMatrix() || r.isVector())) || (l.isVector() && r.isMatrix()))) {
        if (l.isMatrix() && r.isMatrix()) {
            if (l.columns() != r.rows()) {
                return std::nullopt;
            }
            return BinaryTypes{&withComponent(l, *c), &withComponent(r, *c),
                               &t.matrix(*c, r.columns(), l.rows())};
        }
        if (l.isMatrix()) {
            if (l.columns() != r.columns()) {
                return std::nullopt;
            }
            return BinaryTypes{&withComponent(l, *c), &withComponent(r, *c), &t.vector(*c, l.rows())};
        }
        if (l.columns() != r.rows()) {
            return std::nullopt;
        }
        return BinaryTypes{&withComponent(l, *c), &withComponent(r, *c), &t.vector(*c, r.columns())};
    }
    if (l.matches(r)) {
        // One type, perhaps under two names: the right one's name stays.
        return BinaryTypes{&r, &r, &r};
    }
    if (l.kind() == r.kind() && l.columns() == r.columns() && l.rows() == r.rows()) {
        const Type& both = withComponent(l, *c);
        return BinaryTypes{&both, &both, &both};
    }
    if (l.isScalar()) {
        const Type& other = withComponent(r, *c);
        return BinaryTypes{c, &other, &other};
    }
    if (r.isScalar()) {
        const Type& other = withComponent(l, *c);
        return BinaryTypes{&other, c, &other};
    }
    return std::nullopt;
}

bool isNotAllowed(Operator op) {
    switch (op) {
    case Operator::kPercent:
    case Operator::kShl:
    case Operator::kShr:
    case Operator::kBitwiseAnd:
    case Operator::kBitwiseOr:
    case Operator::kBitwiseXor:
    case Operator::kPercentEq:
    case Operator::kShlEq:
    case Operator::kShrEq:
    case Operator::kBitwiseAndEq:
    case Operator::kBitwiseOrEq:
    case Operator::kBitwiseXorEq:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IRBuilder::checkAssignableTarget(const Expression& target, bool* swizzleSeen) {
    switch (target.kind()) {
    case Expression::Kind::kVariableReference: {
        const Variable& v = target.as<VariableReference>().variable();
        if (v.isConst() || v.isUniform() || v.type->isChild()) {
            fErrors.error(target.position(), "cannot modify immutable variable '" + v.name + "'");
            return false;
        }
        return true;
    }
    case Expression::Kind::kFieldAccess:
        return this->checkAssignableTarget(target.as<FieldAccessExpr>().base(), swizzleSeen);
    case Expression::Kind::kIndex:
        return this->checkAssignableTarget(target.as<IndexExpr>().base(), swizzleSeen);
    case Expression::Kind::kSwizzle: {
        const auto& s = target.as<SwizzleExpr>();
        std::vector<int8_t> seen;
        for (int8_t k : s.components()) {
            if (k < 0) {
                fErrors.error(target.position(), "cannot assign to this expression");
                return false;
            }
            if (std::find(seen.begin(), seen.end(), k) != seen.end()) {
                fErrors.error(target.position(), "cannot write to the same swizzle field more than once");
                return false;
            }
            seen.push_back(k);
        }
        *swizzleSeen = true;
        return this->checkAssignableTarget(s.base(), swizzleSeen);
    }
    default:
        fErrors.error(target.position(), "cannot assign to this expression");
        return false;
    }
}

bool IRBuilder::checkAssignable(const Expression& target) {
    bool swizzle = false;
    return this->checkAssignableTarget(target, &swizzle);
}

ExpressionPtr IRBuilder::convertBinary(Position position, ExpressionPtr left, Operator op,
                                       ExpressionPtr right) {
    if (!left || !right) {
        return nullptr;
    }
    if (op == Operator::kComma) {
        if (isIncomplete(*left) || isIncomplete(*right)) {
            this->coerce(std::move(isIncomplete(*left) ? left : right), *BuiltinTypes::Get().fVoid);
            return nullptr;
        }
        if (left->type().isOrContainsArray() || right->type().isOrContainsArray()) {
            const Expression& array = left->type().isOrContainsArray() ? *left : *right;
            fErrors.error(array.position(),
                          "operator ',' can not operate on arrays (or structs containing arrays)");
            return nullptr;
        }
        const Type* type = &right->type();
        return std::make_unique<BinaryExpr>(position, type, std::move(left), op, std::move(right));
    }
    if (isNotAllowed(op)) {
        fErrors.error(position, std::string("operator '") + operatorText(op) + "' is not allowed");
        return nullptr;
    }
    auto mismatch = [&]() -> ExpressionPtr {
        fErrors.error(position, std::string("type mismatch: '") + operatorText(op) + "' cannot operate on '" +
                                    typeDisplayName(*left) + "', '" + typeDisplayName(*right) + "'");
        return nullptr;
    };
    if (isAssignment(op)) {
        if (isIncomplete(*left)) {
            fErrors.error(left->position(), "cannot assign to this expression");
            return nullptr;
        }
        if (!this->checkAssignable(*left)) {
            return nullptr;
        }
    }
    if (isIncomplete(*left) || isIncomplete(*right)) {
        return mismatch();
    }
    const Type& lt = left->type();
    const Type& rt = right->type();
    if (isAssignment(op)) {
        if (op == Operator::kEq) {
            if (!rt.canCoerceTo(lt)) {
                return mismatch();
            }
            if (lt.isOrContainsArray()) {
                fErrors.error(left->position(),
                              "operator '=' can not operate on arrays (or structs containing arrays)");
                return nullptr;
            }
            right = this->coerce(std::move(right), lt);
            if (!right) {
                return nullptr;
            }
            return std::make_unique<BinaryExpr>(position, &lt, std::move(left), op, std::move(right));
        }
        // The stored type is fixed: the right side converts to it, or to its component type.
        const Operator base = removeAssignment(op);
        const Type* rightType = nullptr;
        if (rt.canCoerceTo(lt) && lt.isNumber()) {
            rightType = &lt;
        } else if (rt.isScalar() && lt.isValue() && lt.isNumber() && rt.canCoerceTo(lt.componentType())) {
            rightType = &lt.componentType();
        } else if (lt.isValue() && rt.isValue() && lt.isNumber() && rt.isNumber()) {
            std::optional<BinaryTypes> types = binaryTypes(lt, base, rt);
            if (types && types->result->matches(lt)) {
                rightType = types->right;
            }
        }
        if (!rightType || (base != Operator::kPlus && base != Operator::kMinus && base != Operator::kStar &&
                           base != Operator::kSlash)) {
            return mismatch();
        }
        right = this->coerce(std::move(right), *rightType);
        if (!right) {
            return nullptr;
        }
        // Typed as the plain operation would be (an alias survives only with its own kind).
        const Type* resultType = &lt;
        if (std::optional<BinaryTypes> plain = binaryTypes(lt, base, right->type());
            plain && plain->result->matches(lt)) {
            resultType = plain->result;
        }
        return std::make_unique<BinaryExpr>(position, resultType, std::move(left), op, std::move(right));
    }
    if ((op == Operator::kEqEq || op == Operator::kNeq) &&
        (lt.isOrContainsArray() || rt.isOrContainsArray())) {
        fErrors.error(left->position(), std::string("operator '") + operatorText(op) +
                                            "' can not operate on arrays (or structs containing arrays)");
        return nullptr;
    }
    std::optional<BinaryTypes> types = binaryTypes(lt, op, rt);
    if (!types) {
        return mismatch();
    }
    left = this->coerce(std::move(left), *types->left);
    right = this->coerce(std::move(right), *types->right);
    if (!left || !right) {
        return nullptr;
    }
    ConstantFolder::Result folded = ConstantFolder::foldBinary(position, *types->result, *left, op, *right);
    if (!folded.error.empty()) {
        // Reported, but the expression stands, as in skia.
        fErrors.error(position, folded.error);
    } else if (folded.folded) {
        return std::move(folded.folded);
    }
    return std::make_unique<BinaryExpr>(position, types->result, std::move(left), op, std::move(right));
}

ExpressionPtr IRBuilder::convertPrefix(Position position, Operator op, ExpressionPtr operand) {
    if (!operand) {
        return nullptr;
    }
    if (op == Operator::kBitwiseNot) {
        fErrors.error(position, "operator '~' is not allowed");
        return nullptr;
    }
    const Type& t = operand->type();
    bool ok;
    switch (op) {
    case Operator::kLogicalNot:
        ok = !isIncomplete(*operand) && t.matches(*BuiltinTypes::Get().fBool);
        break;
    default:
        ok = !isIncomplete(*operand) && t.isValue() && t.isNumber();
        break;
    }
    if (!ok) {
        fErrors.error(position, std::string("'") + operatorText(op) + "' cannot operate on '" +
                                    typeDisplayName(*operand) + "'");
        return nullptr;
    }
    if (op == Operator::kPlusPlus || op == Operator::kMinusMinus) {
        if (!this->checkAssignable(*operand)) {
            return nullptr;
        }
        return std::make_unique<PrefixExpr>(position, op, std::move(operand));
    }
    if (ExpressionPtr folded = ConstantFolder::foldPrefix(position, op, *operand)) {
        return folded;
    }
    if (op == Operator::kLogicalNot && operand->kind() == Expression::Kind::kBinary) {
        // skia turns !(a < b) into a >= b and so on, which differs for NaN; do the same.
        const auto& b = operand->as<BinaryExpr>();
        std::optional<Operator> inverse;
        switch (b.op()) {
        case Operator::kEqEq:
            inverse = Operator::kNeq;
            break;
        case Operator::kNeq:
            inverse = Operator::kEqEq;
            break;
        case Operator::kLt:
            inverse = Operator::kGtEq;
            break;
        case Operator::kGtEq:
            inverse = Operator::kLt;
            break;
        case Operator::kGt:
            inverse = Operator::kLtEq;
            break;
        case Operator::kLtEq:
            inverse = Operator::kGt;
            break;
        default:
            break;
        }
        if (inverse) {
            return std::make_unique<BinaryExpr>(position, &t, b.left().clone(), *inverse, b.right().clone());
        }
    }
    if (op == Operator::kPlus) {
        operand->setPosition(position);
        return operand;
    }
    return std::make_unique<PrefixExpr>(position, op, std::move(operand));
}

ExpressionPtr IRBuilder::convertPostfix(Position position, ExpressionPtr operand, Operator op) {
    if (!operand) {
        return nullptr;
    }
    const Type& t = operand->type();
    if (isIncomplete(*operand) || !t.isValue() || !t.isNumber()) {
        fErrors.error(position, std::string("'") + operatorText(op) + "' cannot operate on '" +
                                    typeDisplayName(*operand) + "'");
        return nullptr;
    }
    if (!this->checkAssignable(*operand)) {
        return nullptr;
    }
    return std::make_unique<PostfixExpr>(position, std::move(operand), op);
}

ExpressionPtr IRBuilder::convertTernary(Position position, ExpressionPtr test, ExpressionPtr ifTrue,
                                        ExpressionPtr ifFalse) {
    if (!test || !ifTrue || !ifFalse) {
        return nullptr;
    }
    test = this->coerce(std::move(test), *BuiltinTypes::Get().fBool);
    if (!test) {
        return nullptr;
    }
    const Type* type = nullptr;
    if (!isIncomplete(*ifTrue) && !isIncomplete(*ifFalse)) {
        const Type& a = ifTrue->type();
        const Type& b = ifFalse->type();
        if (a.matches(b)) {
            type = &a;
        } else if (a.isValue() && b.isValue()) {
            type = commonType(a, b);
        }
    }
    if (!type) {
        fErrors.error(Position::Span(ifTrue->position(), ifFalse->position()),
                      "ternary operator result mismatch: '" + typeDisplayName(*ifTrue) + "', '" +
                          typeDisplayName(*ifFalse) + "'");
        return nullptr;
    }
    if (type->isOrContainsArray()) {
        fErrors.error(position,
                      "ternary operator result may not be an array (or struct containing an array)");
        return nullptr;
    }
    ifTrue = this->coerce(std::move(ifTrue), *type);
    ifFalse = this->coerce(std::move(ifFalse), *type);
    if (!ifTrue || !ifFalse) {
        return nullptr;
    }
    if (const ConstantExpr* c = ConstantFolder::constantOf(*test)) {
        // The chosen side stands for the whole expression, where messages point.
        ExpressionPtr chosen = c->values()[0] != 0 ? std::move(ifTrue) : std::move(ifFalse);
        chosen->setPosition(position);
        return chosen;
    }
    return std::make_unique<TernaryExpr>(position, std::move(test), std::move(ifTrue), std::move(ifFalse));
}

bool IRBuilder::isConstantIndexExpression(const Expression& e) const {
    switch (e.kind()) {
    case Expression::Kind::kConstant:
        return true;
    case Expression::Kind::kVariableReference: {
        const Variable& v = e.as<VariableReference>().variable();
        return ConstantFolder::constantOf(e) ||
               std::find(fLoopIndices.begin(), fLoopIndices.end(), &v) != fLoopIndices.end();
    }
    case Expression::Kind::kBinary: {
        const auto& b = e.as<BinaryExpr>();
        return !isAssignment(b.op()) && this->isConstantIndexExpression(b.left()) &&
               this->isConstantIndexExpression(b.right());
    }
    case Expression::Kind::kPrefix: {
        const auto& p = e.as<PrefixExpr>();
        return p.op() != Operator::kPlusPlus && p.op() != Operator::kMinusMinus &&
               this->isConstantIndexExpression(p.operand());
    }
    case Expression::Kind::kTernary: {
        const auto& t = e.as<TernaryExpr>();
        return this->isConstantIndexExpression(t.test()) && this->isConstantIndexExpression(t.ifTrue()) &&
               this->isConstantIndexExpression(t.ifFalse());
    }
    case Expression::Kind::kSwizzle:
        return this->isConstantIndexExpression(e.as<SwizzleExpr>().base());
    case Expression::Kind::kFieldAccess:
        return this->isConstantIndexExpression(e.as<FieldAccessExpr>().base());
    case Expression::Kind::kIndex:
        return this->isConstantIndexExpression(e.as<IndexExpr>().base()) &&
               this->isConstantIndexExpression(e.as<IndexExpr>().index());
    case Expression::Kind::kConstructor:
        for (const ExpressionPtr& a : e.as<ConstructorExpr>().arguments()) {
            if (!this->isConstantIndexExpression(*a)) {
                return false;
            }
        }
        return true;
    case Expression::Kind::kIntrinsicCall:
        for (const ExpressionPtr& a : e.as<IntrinsicCallExpr>().arguments()) {
            if (!this->isConstantIndexExpression(*a)) {
                return false;
            }
        }
        return true;
    default:
        return false;
    }
}

ExpressionPtr IRBuilder::convertIndex(Position position, ExpressionPtr base, ExpressionPtr index) {
    if (!base || !index) {
        return nullptr;
    }
    if (base->kind() == Expression::Kind::kTypeReference) {
        // type[size]: an array type, as in float[3](...).
        std::optional<int> size = this->arraySize(*index);
        if (!size) {
            return nullptr;
        }
        const Type& element = base->as<TypeReference>().referenced();
        if (element.isVoid()) {
            fErrors.error(position, "type 'void' may not be used in an array");
            return nullptr;
        }
        if (element.isArray()) {
            fErrors.error(position, "multi-dimensional arrays are not supported");
            return nullptr;
        }
        const Type* array = this->arrayType(element, *size, index->position());
        if (!array) {
            return nullptr;
        }
        return std::make_unique<TypeReference>(position, array, BuiltinTypes::Get().fVoid);
    }
    if (isIncomplete(*base)) {
        fErrors.error(base->position(), "expected array, but found '<INVALID>'");
        return nullptr;
    }
    const Type& t = base->type();
    const Type* result;
    int length;
    if (t.isArray()) {
        result = &t.componentType();
        length = t.arraySize();
    } else if (t.isVector()) {
        result = &t.componentType();
        length = t.columns();
    } else if (t.isMatrix()) {
        result = &BuiltinTypes::Get().vector(t.componentType(), t.rows());
        length = t.columns();
    } else {
        fErrors.error(base->position(), "expected array, but found '" + t.displayName() + "'");
        return nullptr;
    }
    // A constant integer index is checked against the length before it becomes an int, so one too
    // large for an int is reported as out of range for the array, as skia reports it.
    const ConstantExpr* constant = ConstantFolder::constantOf(*index);
    if (constant && index->type().isScalar() && index->type().componentType().isInteger()) {
        double i = constant->values()[0];
        if (i < 0 || i >= length) {
            fErrors.error(index->position(), "index " + ConstantFolder::formatInteger(i) +
                                                 " out of range for '" + t.displayName() + "'");
            return nullptr;
        }
    }
    index = this->coerce(std::move(index), *BuiltinTypes::Get().fInt);
    if (!index) {
        return nullptr;
    }
    if (const ConstantExpr* c = ConstantFolder::constantOf(*index)) {
        double i = c->values()[0];
        if (ExpressionPtr folded = ConstantFolder::foldIndex(position, *result, *base, static_cast<int>(i))) {
            return folded;
        }
    } else if (!this->isConstantIndexExpression(*index)) {
        fNonConstantIndices.push_back({fCurrentFunction, position});
    }
    return std::make_unique<IndexExpr>(position, result, std::move(base), std::move(index));
}

ExpressionPtr IRBuilder::convertField(Position position, ExpressionPtr base, std::string_view field,
                                      int32_t maskStart) {
    if (!base) {
        return nullptr;
    }
    if (base->kind() == Expression::Kind::kVariableReference && base->type().isChild()) {
        const Variable& child = base->as<VariableReference>().variable();
        if (field == "eval") {
            return std::make_unique<MethodReference>(position, &child, BuiltinTypes::Get().fVoid);
        }
        fErrors.error(position,
                      "type '" + child.type->name() + "' has no method named '" + std::string(field) + "'");
        return nullptr;
    }
    if (isIncomplete(*base)) {
        fErrors.error(position, "type '<INVALID>' does not have a field named '" + std::string(field) + "'");
        return nullptr;
    }
    const Type& t = base->type();
    if (t.isStruct()) {
        for (size_t i = 0; i < t.fields().size(); ++i) {
            if (t.fields()[i].name == field) {
                if (ExpressionPtr folded = ConstantFolder::foldField(position, *base, static_cast<int>(i))) {
                    return folded;
                }
                return std::make_unique<FieldAccessExpr>(position, std::move(base), static_cast<int>(i));
            }
        }
    }
    if (t.isScalar() || t.isVector()) {
        return this->convertSwizzle(position, std::move(base), field, maskStart);
    }
    fErrors.error(position,
                  "type '" + t.displayName() + "' does not have a field named '" + std::string(field) + "'");
    return nullptr;
}

ExpressionPtr IRBuilder::convertSwizzle(Position position, ExpressionPtr base, std::string_view mask,
                                        int32_t maskStart) {
    const Type& t = base->type();
    const int32_t maskEnd = maskStart + static_cast<int32_t>(mask.size());
    if (mask.size() > 4) {
        fErrors.error(Position::Range(maskStart + 4, position.end), "too many components in swizzle mask");
        return nullptr;
    }
    // skia's order: letters of no set, then letters of different sets, then components the base
    // lacks.
    // LTRB names a rectangle's left, top, right and bottom.
    static constexpr const char* kSets[] = {"xyzw", "rgba", "stpq", "LTRB"};
    auto componentError = [&](size_t i) {
        const int32_t at = maskStart + static_cast<int32_t>(i);
        fErrors.error(Position::Range(at, at + 1),
                      std::string("invalid swizzle component '") + mask[i] + "'");
        return nullptr;
    };
    std::vector<int> sets;
    std::vector<int8_t> components;
    for (size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (c == '0' || c == '1') {
            components.push_back(c == '0' ? SwizzleExpr::kZero : SwizzleExpr::kOne);
            continue;
        }
        int found = -1;
        for (int s = 0; s < static_cast<int>(std::size(kSets)) && found < 0; ++s) {
            if (const char* p = std::strchr(kSets[s], c); p && c != '\0') {
                found = static_cast<int>(p - kSets[s]);
                sets.push_back(s);
            }
        }
        if (found < 0) {
            return componentError(i);
        }
        components.push_back(static_cast<int8_t>(found));
    }
    if (std::adjacent_find(sets.begin(), sets.end(), std::not_equal_to<>()) != sets.end()) {
        fErrors.error(Position::Range(maskStart, maskEnd),
                      "invalid swizzle mask '" + std::string(mask) + "'");
        return nullptr;
    }
    for (size_t i = 0; i < mask.size(); ++i) {
        if (components[i] >= t.columns()) {
            return componentError(i);
        }
    }
    if (sets.empty()) {
        fErrors.error(Position::Range(maskStart, maskEnd), "swizzle must refer to base expression");
        return nullptr;
    }
    // The whole base in order is the base itself, keeping its type's name.
    bool identity = static_cast<int>(components.size()) == t.columns();
    for (size_t i = 0; i < components.size() && identity; ++i) {
        identity = components[i] == static_cast<int8_t>(i);
    }
    if (identity) {
        base->setPosition(position);
        return base;
    }
    const Type& result = BuiltinTypes::Get().vector(t.componentType(), static_cast<int>(components.size()));
    if (ExpressionPtr folded = ConstantFolder::foldSwizzle(position, result, *base, components)) {
        return folded;
    }
    return std::make_unique<SwizzleExpr>(position, &result, std::move(base), std::move(components));
}

} // namespace skc::sksl
