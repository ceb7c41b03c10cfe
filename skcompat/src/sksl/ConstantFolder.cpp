#include "src/sksl/ConstantFolder.h"

#include "src/sksl/Analysis.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace skc::sksl::ConstantFolder {

namespace {

double roundToFloat(double v) {
    return static_cast<double>(static_cast<float>(v));
}

// The slot of a value for component i, a scalar standing for every component.
double broadcast(const std::vector<double>& v, size_t i) {
    return v.size() == 1 ? v[0] : v[i];
}

// The same expression written twice: names, constants, fields, swizzles, indices, negations and
// constructors of the same parts (skia compares no deeper).
bool sameTree(const Expression& a, const Expression& b) {
    if (a.kind() != b.kind() || !a.type().matches(b.type())) {
        return false;
    }
    switch (a.kind()) {
    case Expression::Kind::kVariableReference:
        return &a.as<VariableReference>().variable() == &b.as<VariableReference>().variable();
    case Expression::Kind::kConstant:
        return a.as<ConstantExpr>().values() == b.as<ConstantExpr>().values();
    case Expression::Kind::kFieldAccess:
        return a.as<FieldAccessExpr>().field() == b.as<FieldAccessExpr>().field() &&
               sameTree(a.as<FieldAccessExpr>().base(), b.as<FieldAccessExpr>().base());
    case Expression::Kind::kSwizzle:
        return a.as<SwizzleExpr>().components() == b.as<SwizzleExpr>().components() &&
               sameTree(a.as<SwizzleExpr>().base(), b.as<SwizzleExpr>().base());
    case Expression::Kind::kIndex:
        return sameTree(a.as<IndexExpr>().base(), b.as<IndexExpr>().base()) &&
               sameTree(a.as<IndexExpr>().index(), b.as<IndexExpr>().index());
    case Expression::Kind::kPrefix:
        return a.as<PrefixExpr>().op() == b.as<PrefixExpr>().op() &&
               sameTree(a.as<PrefixExpr>().operand(), b.as<PrefixExpr>().operand());
    case Expression::Kind::kConstructor: {
        const ExpressionArray& x = a.as<ConstructorExpr>().arguments();
        const ExpressionArray& y = b.as<ConstructorExpr>().arguments();
        if (x.size() != y.size()) {
            return false;
        }
        for (size_t i = 0; i < x.size(); ++i) {
            if (!sameTree(*x[i], *y[i])) {
                return false;
            }
        }
        return true;
    }
    default:
        return false;
    }
}

bool allZero(const ConstantExpr* c) {
    if (!c) {
        return false;
    }
    for (double v : c->values()) {
        if (v != 0) {
            return false;
        }
    }
    return true;
}

ExpressionPtr make(Position p, const Type& type, std::vector<double> values) {
    return std::make_unique<ConstantExpr>(p, &type, std::move(values));
}

bool isLinearAlgebra(const Type& left, Operator op, const Type& right) {
    return op == Operator::kStar &&
           ((left.isMatrix() && right.isMatrix()) || (left.isMatrix() && right.isVector()) ||
            (left.isVector() && right.isMatrix()));
}

// Column-major product of a (rows x inner) and b (inner x cols).
std::vector<double> multiply(const std::vector<double>& a, int aRows, int inner, const std::vector<double>& b,
                             int bCols) {
    std::vector<double> out(static_cast<size_t>(aRows) * bCols);
    for (int c = 0; c < bCols; ++c) {
        for (int r = 0; r < aRows; ++r) {
            double sum = 0;
            for (int k = 0; k < inner; ++k) {
                sum += a[k * aRows + r] * b[c * inner + k];
            }
            out[c * aRows + r] = sum;
        }
    }
    return out;
}

} // namespace

int32_t toInt32(double v) {
    if (!std::isfinite(v)) {
        return 0;
    }
    // The remainder below 2^32 in magnitude converts without overflow.
    const double r = std::fmod(std::trunc(v), 4294967296.0);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(r)));
}

double wrapInt(double v) {
    return static_cast<double>(toInt32(v));
}

std::string formatInteger(double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof(buffer), "%.0f", value);
    return buffer;
}

const ConstantExpr* constantOf(const Expression& e) {
    if (e.kind() == Expression::Kind::kConstant) {
        return &e.as<ConstantExpr>();
    }
    if (e.kind() == Expression::Kind::kVariableReference) {
        const Variable& v = e.as<VariableReference>().variable();
        if (v.isConst() && v.constantValue && v.constantValue->kind() == Expression::Kind::kConstant) {
            return &v.constantValue->as<ConstantExpr>();
        }
    }
    return nullptr;
}

Result foldBinary(Position position, const Type& resultType, const Expression& left, Operator op,
                  const Expression& right) {
    const ConstantExpr* l = constantOf(left);
    const ConstantExpr* r = constantOf(right);
    // skia's simplifications that also hold for NaN and infinities there: x * 0 is 0 (componentwise
    // products only), and a side-effect-free expression equals itself.
    if (op == Operator::kStar && (l || r) && !(left.type().isMatrix() && right.type().isMatrix()) &&
        !(left.type().isVector() && right.type().isMatrix()) &&
        !(left.type().isMatrix() && right.type().isVector())) {
        const bool zeroLeft = allZero(l) && !Analysis::hasSideEffects(right);
        const bool zeroRight = allZero(r) && !Analysis::hasSideEffects(left);
        if ((zeroLeft || zeroRight) && !(l && r)) {
            return Result(make(position, resultType, std::vector<double>(resultType.slotCount(), 0.0)));
        }
    }
    if ((op == Operator::kEqEq || op == Operator::kNeq) && !(l && r) && sameTree(left, right) &&
        !Analysis::hasSideEffects(left)) {
        return Result(make(position, resultType, {op == Operator::kEqEq ? 1.0 : 0.0}));
    }
    if (!l || !r) {
        return {};
    }
    const std::vector<double>& a = l->values();
    const std::vector<double>& b = r->values();
    const Type& lt = left.type();
    const Type& rt = right.type();
    const bool isFloat = lt.componentType().isFloat() || rt.componentType().isFloat();
    std::vector<double> out;

    switch (op) {
    case Operator::kEqEq:
    case Operator::kNeq: {
        bool equal = a.size() == b.size();
        for (size_t i = 0; equal && i < a.size(); ++i) {
            equal = a[i] == b[i];
        }
        return Result(make(position, resultType, {(equal == (op == Operator::kEqEq)) ? 1.0 : 0.0}));
    }
    case Operator::kLt:
        return Result(make(position, resultType, {a[0] < b[0] ? 1.0 : 0.0}));
    case Operator::kGt:
        return Result(make(position, resultType, {a[0] > b[0] ? 1.0 : 0.0}));
    case Operator::kLtEq:
        return Result(make(position, resultType, {a[0] <= b[0] ? 1.0 : 0.0}));
    case Operator::kGtEq:
        return Result(make(position, resultType, {a[0] >= b[0] ? 1.0 : 0.0}));
    case Operator::kLogicalAnd:
        return Result(make(position, resultType, {(a[0] != 0 && b[0] != 0) ? 1.0 : 0.0}));
    case Operator::kLogicalOr:
        return Result(make(position, resultType, {(a[0] != 0 || b[0] != 0) ? 1.0 : 0.0}));
    case Operator::kLogicalXor:
        return Result(make(position, resultType, {((a[0] != 0) != (b[0] != 0)) ? 1.0 : 0.0}));
    case Operator::kPlus:
    case Operator::kMinus:
    case Operator::kStar:
    case Operator::kSlash:
        break;
    default:
        return {};
    }

    if (isLinearAlgebra(lt, op, rt)) {
        if (lt.isMatrix() && rt.isMatrix()) {
            out = multiply(a, lt.rows(), lt.columns(), b, rt.columns());
        } else if (lt.isMatrix()) {
            out = multiply(a, lt.rows(), lt.columns(), b, 1);
        } else {
            // v * M: each column of M dotted with v.
            out.resize(rt.columns());
            for (int c = 0; c < rt.columns(); ++c) {
                double sum = 0;
                for (int k = 0; k < rt.rows(); ++k) {
                    sum += a[k] * b[c * rt.rows() + k];
                }
                out[c] = sum;
            }
        }
    } else {
        size_t n = std::max(a.size(), b.size());
        out.resize(n);
        for (size_t i = 0; i < n; ++i) {
            double x = broadcast(a, i);
            double y = broadcast(b, i);
            if (op == Operator::kSlash && y == 0) {
                return Result::Error("division by zero");
            }
            if (isFloat) {
                switch (op) {
                case Operator::kPlus:
                    out[i] = x + y;
                    break;
                case Operator::kMinus:
                    out[i] = x - y;
                    break;
                case Operator::kStar:
                    out[i] = x * y;
                    break;
                default:
                    out[i] = x / y;
                    break;
                }
            } else {
                // 32-bit wrapping integer arithmetic, done in 64 bits.
                int64_t xi = toInt32(x);
                int64_t yi = toInt32(y);
                int64_t v;
                switch (op) {
                case Operator::kPlus:
                    v = xi + yi;
                    break;
                case Operator::kMinus:
                    v = xi - yi;
                    break;
                case Operator::kStar:
                    v = static_cast<int64_t>(static_cast<uint64_t>(xi) * static_cast<uint64_t>(yi));
                    break;
                default:
                    v = xi / yi;
                    break;
                }
                out[i] = wrapInt(static_cast<double>(v));
            }
        }
    }
    if (isFloat) {
        for (double& v : out) {
            if (!std::isfinite(v)) {
                return {};
            }
            v = roundToFloat(v);
        }
    }
    return Result(make(position, resultType, std::move(out)));
}

ExpressionPtr foldPrefix(Position position, Operator op, const Expression& operand) {
    const ConstantExpr* c = constantOf(operand);
    if (!c) {
        return nullptr;
    }
    std::vector<double> out = c->values();
    switch (op) {
    case Operator::kMinus:
        for (double& v : out) {
            v = -v;
        }
        break;
    case Operator::kPlus:
        break;
    case Operator::kLogicalNot:
        out[0] = out[0] == 0 ? 1 : 0;
        break;
    default:
        return nullptr;
    }
    return make(position, operand.type(), std::move(out));
}

ExpressionPtr foldSwizzle(Position position, const Type& resultType, const Expression& base,
                          const std::vector<int8_t>& components) {
    const ConstantExpr* c = constantOf(base);
    if (!c) {
        return nullptr;
    }
    std::vector<double> out;
    for (int8_t k : components) {
        out.push_back(k == SwizzleExpr::kZero ? 0.0 : k == SwizzleExpr::kOne ? 1.0 : c->values()[k]);
    }
    return make(position, resultType, std::move(out));
}

ExpressionPtr foldIndex(Position position, const Type& resultType, const Expression& base, int index) {
    const ConstantExpr* c = constantOf(base);
    if (!c) {
        return nullptr;
    }
    int n = resultType.slotCount();
    std::vector<double> out(c->values().begin() + index * n, c->values().begin() + (index + 1) * n);
    return make(position, resultType, std::move(out));
}

ExpressionPtr foldField(Position position, const Expression& base, int field) {
    const ConstantExpr* c = constantOf(base);
    if (!c) {
        return nullptr;
    }
    int offset = 0;
    for (int i = 0; i < field; ++i) {
        offset += base.type().fields()[i].type->slotCount();
    }
    const Type* type = base.type().fields()[field].type;
    std::vector<double> out(c->values().begin() + offset, c->values().begin() + offset + type->slotCount());
    return make(position, *type, std::move(out));
}

Result foldConstructor(Position position, const Type& type, ConstructorExpr::Form form,
                       const ExpressionArray& args) {
    std::vector<const ConstantExpr*> constants;
    for (const ExpressionPtr& arg : args) {
        const ConstantExpr* c = constantOf(*arg);
        if (!c) {
            return {};
        }
        constants.push_back(c);
    }
    const Type& component = type.componentType();
    std::vector<double> out;
    switch (form) {
    case ConstructorExpr::Form::kCompound:
    case ConstructorExpr::Form::kStruct:
        for (const ConstantExpr* c : constants) {
            out.insert(out.end(), c->values().begin(), c->values().end());
        }
        break;
    case ConstructorExpr::Form::kSplat:
        out.assign(type.slotCount(), constants[0]->values()[0]);
        break;
    case ConstructorExpr::Form::kDiagonal:
        out.assign(type.slotCount(), 0.0);
        for (int i = 0; i < type.columns(); ++i) {
            out[i * type.rows() + i] = constants[0]->values()[0];
        }
        break;
    case ConstructorExpr::Form::kMatrixResize: {
        const Type& from = args[0]->type();
        out.resize(type.slotCount());
        for (int c = 0; c < type.columns(); ++c) {
            for (int r = 0; r < type.rows(); ++r) {
                out[c * type.rows() + r] = (c < from.columns() && r < from.rows())
                                               ? constants[0]->values()[c * from.rows() + r]
                                               : (c == r ? 1.0 : 0.0);
            }
        }
        break;
    }
    case ConstructorExpr::Form::kCast: {
        const Type& from = args[0]->type().componentType();
        out = constants[0]->values();
        for (double& v : out) {
            if (component.isBoolean()) {
                v = v != 0 ? 1 : 0;
            } else if (component.isInteger() && from.isFloat()) {
                double t = std::trunc(v);
                if (!(t >= -2147483648.0 && t <= 2147483647.0)) {
                    return Result::Error("value is out of range for type '" + component.name() +
                                         "': " + formatInteger(v));
                }
                v = t;
            } else if (component.isFloat()) {
                v = roundToFloat(v);
            }
        }
        break;
    }
    }
    // Components built from literals take the constructed type's own component kind.
    if (component.isFloat()) {
        for (double& v : out) {
            v = roundToFloat(v);
        }
    }
    return Result(make(position, type, std::move(out)));
}

} // namespace skc::sksl::ConstantFolder
