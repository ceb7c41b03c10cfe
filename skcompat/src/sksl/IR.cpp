#include "src/sksl/IR.h"

#include "src/sksl/Intrinsics.h"

namespace skc::sksl {

const char* operatorText(Operator op) {
    switch (op) {
    case Operator::kPlus:
        return "+";
    case Operator::kMinus:
        return "-";
    case Operator::kStar:
        return "*";
    case Operator::kSlash:
        return "/";
    case Operator::kPercent:
        return "%";
    case Operator::kShl:
        return "<<";
    case Operator::kShr:
        return ">>";
    case Operator::kLogicalNot:
        return "!";
    case Operator::kLogicalAnd:
        return "&&";
    case Operator::kLogicalOr:
        return "||";
    case Operator::kLogicalXor:
        return "^^";
    case Operator::kBitwiseNot:
        return "~";
    case Operator::kBitwiseAnd:
        return "&";
    case Operator::kBitwiseOr:
        return "|";
    case Operator::kBitwiseXor:
        return "^";
    case Operator::kEq:
        return "=";
    case Operator::kEqEq:
        return "==";
    case Operator::kNeq:
        return "!=";
    case Operator::kLt:
        return "<";
    case Operator::kGt:
        return ">";
    case Operator::kLtEq:
        return "<=";
    case Operator::kGtEq:
        return ">=";
    case Operator::kPlusEq:
        return "+=";
    case Operator::kMinusEq:
        return "-=";
    case Operator::kStarEq:
        return "*=";
    case Operator::kSlashEq:
        return "/=";
    case Operator::kPercentEq:
        return "%=";
    case Operator::kShlEq:
        return "<<=";
    case Operator::kShrEq:
        return ">>=";
    case Operator::kBitwiseAndEq:
        return "&=";
    case Operator::kBitwiseOrEq:
        return "|=";
    case Operator::kBitwiseXorEq:
        return "^=";
    case Operator::kPlusPlus:
        return "++";
    case Operator::kMinusMinus:
        return "--";
    case Operator::kComma:
        return ",";
    }
    return "";
}

Operator removeAssignment(Operator op) {
    switch (op) {
    case Operator::kPlusEq:
        return Operator::kPlus;
    case Operator::kMinusEq:
        return Operator::kMinus;
    case Operator::kStarEq:
        return Operator::kStar;
    case Operator::kSlashEq:
        return Operator::kSlash;
    case Operator::kPercentEq:
        return Operator::kPercent;
    case Operator::kShlEq:
        return Operator::kShl;
    case Operator::kShrEq:
        return Operator::kShr;
    case Operator::kBitwiseAndEq:
        return Operator::kBitwiseAnd;
    case Operator::kBitwiseOrEq:
        return Operator::kBitwiseOr;
    case Operator::kBitwiseXorEq:
        return Operator::kBitwiseXor;
    default:
        return op;
    }
}

bool isAssignment(Operator op) {
    return op == Operator::kEq || removeAssignment(op) != op;
}

namespace {

ExpressionArray cloneAll(const ExpressionArray& args) {
    ExpressionArray out;
    out.reserve(args.size());
    for (const ExpressionPtr& a : args) {
        out.push_back(a->clone());
    }
    return out;
}

} // namespace

int FieldAccessExpr::slotOffset() const {
    int offset = 0;
    for (int i = 0; i < fField; ++i) {
        offset += fBase->type().fields()[i].type->slotCount();
    }
    return offset;
}

ExpressionPtr ConstructorExpr::clone() const {
    return std::make_unique<ConstructorExpr>(fPosition, fType, fForm, cloneAll(fArguments));
}

ExpressionPtr FunctionCallExpr::clone() const {
    return std::make_unique<FunctionCallExpr>(fPosition, fType, fFunction, cloneAll(fArguments));
}

ExpressionPtr IntrinsicCallExpr::clone() const {
    return std::make_unique<IntrinsicCallExpr>(fPosition, fType, fIntrinsic, cloneAll(fArguments));
}

ExpressionPtr ChildCallExpr::clone() const {
    return std::make_unique<ChildCallExpr>(fPosition, fType, fChild, cloneAll(fArguments));
}

bool isIncomplete(const Expression& e) {
    return e.kind() == Expression::Kind::kTypeReference || e.kind() == Expression::Kind::kFunctionReference ||
           e.kind() == Expression::Kind::kMethodReference;
}

std::string typeDisplayName(const Expression& e) {
    return isIncomplete(e) ? "<INVALID>" : e.type().displayName();
}

std::string FunctionDeclaration::description() const {
    std::string out = returnType->displayName() + " " + name + "(";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        const Variable& p = *parameters[i];
        if (p.modifiers.flags & Modifiers::kOut) {
            out += (p.modifiers.flags & Modifiers::kIn) ? "inout " : "out ";
        }
        out += p.type->displayName();
        if (!p.name.empty()) {
            out += " " + p.name;
        }
    }
    return out + ")";
}

} // namespace skc::sksl
