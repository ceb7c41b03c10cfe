#include "src/sksl/Analysis.h"
#include "src/sksl/BuiltinTypes.h"
#include "src/sksl/CodeGenerator.h"
#include "src/sksl/ConstantFolder.h"

#include <cstring>

namespace skc::sksl {

namespace {

Op withForm(Op vv, int form) {
    return static_cast<Op>(static_cast<int>(vv) + form);
}
constexpr int kVV = 0;
constexpr int kVS = 1;
constexpr int kSV = 2;

// Whether e reads or writes the variable (so writing it while computing e would be unsafe).
bool refersTo(const Expression& e, const Variable& v) {
    switch (e.kind()) {
    case Expression::Kind::kVariableReference:
        return &e.as<VariableReference>().variable() == &v;
    case Expression::Kind::kBinary:
        return refersTo(e.as<BinaryExpr>().left(), v) || refersTo(e.as<BinaryExpr>().right(), v);
    case Expression::Kind::kPrefix:
        return refersTo(e.as<PrefixExpr>().operand(), v);
    case Expression::Kind::kPostfix:
        return refersTo(e.as<PostfixExpr>().operand(), v);
    case Expression::Kind::kTernary: {
        const auto& t = e.as<TernaryExpr>();
        return refersTo(t.test(), v) || refersTo(t.ifTrue(), v) || refersTo(t.ifFalse(), v);
    }
    case Expression::Kind::kSwizzle:
        return refersTo(e.as<SwizzleExpr>().base(), v);
    case Expression::Kind::kFieldAccess:
        return refersTo(e.as<FieldAccessExpr>().base(), v);
    case Expression::Kind::kIndex:
        return refersTo(e.as<IndexExpr>().base(), v) || refersTo(e.as<IndexExpr>().index(), v);
    case Expression::Kind::kConstructor:
        for (const ExpressionPtr& a : e.as<ConstructorExpr>().arguments()) {
            if (refersTo(*a, v)) {
                return true;
            }
        }
        return false;
    case Expression::Kind::kIntrinsicCall:
        for (const ExpressionPtr& a : e.as<IntrinsicCallExpr>().arguments()) {
            if (refersTo(*a, v)) {
                return true;
            }
        }
        return false;
    case Expression::Kind::kChildCall:
        for (const ExpressionPtr& a : e.as<ChildCallExpr>().arguments()) {
            if (refersTo(*a, v)) {
                return true;
            }
        }
        return false;
    case Expression::Kind::kFunctionCall:
        // A call may touch globals as well as its arguments.
        return true;
    default:
        return false;
    }
}

// The scalar kinds of every slot of a type, in slot order.
void slotScalars(const Type& t, std::vector<const Type*>* out) {
    if (t.isStruct()) {
        for (const auto& f : t.fields()) {
            slotScalars(*f.type, out);
        }
    } else if (t.isArray()) {
        for (int i = 0; i < t.arraySize(); ++i) {
            slotScalars(t.componentType(), out);
        }
    } else {
        for (int i = 0; i < t.slotCount(); ++i) {
            out->push_back(&t.componentType());
        }
    }
}

} // namespace

CodeGenerator::Value CodeGenerator::into(int dest, Value v) {
    if (dest < 0 || dest == v.slot) {
        return v;
    }
    this->copy(dest, v);
    return {dest, v.n};
}

CodeGenerator::Value CodeGenerator::materialize(Value v) {
    int slot = this->allocate(v.n);
    this->copy(slot, v);
    return {slot, v.n};
}

void CodeGenerator::emitBinary(Op vv, Value d, Value a, Value b) {
    if (a.n == b.n) {
        this->emit(vv, d.n, d.slot, a.slot, b.slot);
    } else if (b.n == 1) {
        this->emit(withForm(vv, kVS), d.n, d.slot, a.slot, b.slot);
    } else {
        this->emit(withForm(vv, kSV), d.n, d.slot, a.slot, b.slot);
    }
}

CodeGenerator::Value CodeGenerator::gen(const Expression& e, int dest) {
    switch (e.kind()) {
    case Expression::Kind::kConstant:
        return this->genConstant(e.as<ConstantExpr>(), dest);
    case Expression::Kind::kVariableReference: {
        const Variable& v = e.as<VariableReference>().variable();
        return this->into(dest, {this->variableSlot(v), v.type->slotCount()});
    }
    case Expression::Kind::kBinary:
        return this->genBinary(e.as<BinaryExpr>(), dest);
    case Expression::Kind::kPrefix:
        return this->genPrefix(e.as<PrefixExpr>(), dest);
    case Expression::Kind::kPostfix:
        return this->genPostfix(e.as<PostfixExpr>(), dest);
    case Expression::Kind::kTernary:
        return this->genTernary(e.as<TernaryExpr>(), dest);
    case Expression::Kind::kSwizzle:
        return this->genSwizzle(e.as<SwizzleExpr>(), dest);
    case Expression::Kind::kIndex:
        return this->genIndex(e.as<IndexExpr>(), dest);
    case Expression::Kind::kFieldAccess: {
        const auto& f = e.as<FieldAccessExpr>();
        Value base = this->gen(f.base());
        return this->into(dest, {base.slot + f.slotOffset(), f.type().slotCount()});
    }
    case Expression::Kind::kConstructor:
        return this->genConstructor(e.as<ConstructorExpr>(), dest);
    case Expression::Kind::kFunctionCall:
        return this->genFunctionCall(e.as<FunctionCallExpr>(), dest);
    case Expression::Kind::kIntrinsicCall:
        return this->genIntrinsic(e.as<IntrinsicCallExpr>(), dest);
    case Expression::Kind::kChildCall:
        return this->genChildCall(e.as<ChildCallExpr>(), dest);
    default:
        return {0, 0};
    }
}

CodeGenerator::Value CodeGenerator::genConstant(const ConstantExpr& c, int dest) {
    const Type& t = c.type();
    std::vector<const Type*> scalars;
    slotScalars(t, &scalars);
    std::vector<uint32_t> bits;
    for (size_t i = 0; i < c.values().size(); ++i) {
        const Type& s = *scalars[std::min(i, scalars.size() - 1)];
        double v = c.values()[i];
        uint32_t b;
        if (s.isFloat()) {
            float f = static_cast<float>(v);
            std::memcpy(&b, &f, 4);
        } else if (s.isBoolean()) {
            b = v != 0 ? 0xFFFFFFFFu : 0;
        } else {
            b = static_cast<uint32_t>(ConstantFolder::toInt32(v));
        }
        bits.push_back(b);
    }
    return this->into(dest, {this->constant(bits), static_cast<int>(bits.size())});
}

CodeGenerator::Value CodeGenerator::genBinary(const BinaryExpr& b, int dest) {
    Operator op = b.op();
    if (isAssignment(op)) {
        return this->genAssignment(b, dest);
    }
    switch (op) {
    case Operator::kComma:
        this->gen(b.left());
        return this->gen(b.right(), dest);
    case Operator::kLogicalAnd:
    case Operator::kLogicalOr:
        return this->genLogical(b, dest);
    default:
        break;
    }
    Value l = this->gen(b.left());
    if (Analysis::hasSideEffects(b.right())) {
        l = this->materialize(l);
    }
    Value r = this->gen(b.right());
    switch (op) {
    case Operator::kEqEq:
    case Operator::kNeq:
    case Operator::kLt:
    case Operator::kGt:
    case Operator::kLtEq:
    case Operator::kGtEq:
        return this->genComparison(b.left().type(), op, l, r, dest);
    case Operator::kLogicalXor: {
        int d = dest >= 0 ? dest : this->allocate(1);
        this->emit(Op::kXorVV, 1, d, l.slot, r.slot);
        return {d, 1};
    }
    default:
        return this->genArithmetic(b.type(), b.left().type(), op, l, r, dest);
    }
}

CodeGenerator::Value CodeGenerator::genArithmetic(const Type& resultType, const Type& leftType, Operator op,
                                                  Value l, Value r, int dest) {
    const bool isFloat = resultType.componentType().isFloat();
    const int n = resultType.slotCount();
    if (op == Operator::kStar && (l.n > 1 && r.n > 1) &&
        (leftType.isMatrix() || (resultType.isVector() && l.n != r.n))) {
        // Linear algebra: matrix x matrix, matrix x vector or vector x matrix.
        int d = this->allocate(n);
        if (leftType.isMatrix()) {
            int rows = leftType.rows();
            int inner = leftType.columns();
            this->emit(Op::kMatrixMultiply, rows, d, l.slot, r.slot, inner, r.n / inner);
        } else {
            int inner = l.n;
            this->emit(Op::kMatrixMultiply, 1, d, l.slot, r.slot, inner, r.n / inner);
        }
        return this->into(dest, {d, n});
    }
    if (isFloat && op == Operator::kSlash && r.slot >= kConstantBase) {
        // skia divides by a constant as a multiplication by its reciprocal, which rounds
        // differently; do the same.
        std::vector<uint32_t> reciprocals;
        for (int k = 0; k < r.n; ++k) {
            float v;
            std::memcpy(&v, &fCode->constants[r.slot - kConstantBase + k], 4);
            float inverse = static_cast<float>(1.0 / static_cast<double>(v));
            uint32_t bits;
            std::memcpy(&bits, &inverse, 4);
            reciprocals.push_back(bits);
        }
        Value inverse{this->constant(reciprocals), r.n};
        int d = dest >= 0 ? dest : this->allocate(n);
        this->emitBinary(Op::kMulFVV, {d, n}, l, inverse);
        return {d, n};
    }
    Op vv;
    switch (op) {
    case Operator::kPlus:
        vv = isFloat ? Op::kAddFVV : Op::kAddIVV;
        break;
    case Operator::kMinus:
        vv = isFloat ? Op::kSubFVV : Op::kSubIVV;
        break;
    case Operator::kStar:
        vv = isFloat ? Op::kMulFVV : Op::kMulIVV;
        break;
    default:
        vv = isFloat ? Op::kDivFVV : Op::kDivIVV;
        break;
    }
    int d = dest >= 0 ? dest : this->allocate(n);
    this->emitBinary(vv, {d, n}, l, r);
    return {d, n};
}

CodeGenerator::Value CodeGenerator::genComparison(const Type& operandType, Operator op, Value l, Value r,
                                                  int dest) {
    int d = dest >= 0 ? dest : this->allocate(1);
    if (op != Operator::kEqEq && op != Operator::kNeq) {
        bool isFloat = operandType.componentType().isFloat();
        Op lt = isFloat ? Op::kLtFVV : Op::kLtIVV;
        Op le = isFloat ? Op::kLeFVV : Op::kLeIVV;
        switch (op) {
        case Operator::kLt:
            this->emit(lt, 1, d, l.slot, r.slot);
            break;
        case Operator::kLtEq:
            this->emit(le, 1, d, l.slot, r.slot);
            break;
        case Operator::kGt:
            this->emit(lt, 1, d, r.slot, l.slot);
            break;
        default:
            this->emit(le, 1, d, r.slot, l.slot);
            break;
        }
        return {d, 1};
    }
    std::vector<const Type*> scalars;
    slotScalars(operandType, &scalars);
    const bool eq = op == Operator::kEqEq;
    int n = static_cast<int>(scalars.size());
    bool allFloat = true;
    bool noneFloat = true;
    for (const Type* s : scalars) {
        allFloat = allFloat && s->isFloat();
        noneFloat = noneFloat && !s->isFloat();
    }
    int t = n == 1 ? d : this->allocate(n);
    if (allFloat || noneFloat) {
        Op cmp = allFloat ? (eq ? Op::kEqFVV : Op::kNeFVV) : (eq ? Op::kEqIVV : Op::kNeIVV);
        this->emit(cmp, n, t, l.slot, r.slot);
    } else {
        for (int i = 0; i < n; ++i) {
            Op cmp = scalars[i]->isFloat() ? (eq ? Op::kEqFVV : Op::kNeFVV) : (eq ? Op::kEqIVV : Op::kNeIVV);
            this->emit(cmp, 1, t + i, l.slot + i, r.slot + i);
        }
    }
    if (n > 1) {
        // All components equal, or any different.
        this->copy(d, {t, 1});
        for (int i = 1; i < n; ++i) {
            this->emit(eq ? Op::kAndVV : Op::kOrVV, 1, d, d, t + i);
        }
    }
    return {d, 1};
}

CodeGenerator::Value CodeGenerator::genLogical(const BinaryExpr& b, int dest) {
    const bool isAnd = b.op() == Operator::kLogicalAnd;
    int d = dest >= 0 ? dest : this->allocate(1);
    if (!Analysis::hasSideEffects(b.right())) {
        Value l = this->gen(b.left());
        Value r = this->gen(b.right());
        this->emit(isAnd ? Op::kAndVV : Op::kOrVV, 1, d, l.slot, r.slot);
        return {d, 1};
    }
    // The right side runs only for the lanes that need it.
    int result = this->allocate(1);
    this->gen(b.left(), result);
    int saved = this->allocate(1);
    this->copy(saved, {ByteCode::kExecSlot, 1});
    int test = result;
    if (!isAnd) {
        test = this->allocate(1);
        this->emit(Op::kNot, 1, test, result);
    }
    this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, saved, test);
    ++fDepth;
    int skip = this->emit(Op::kBranchIfNone, 1, 0, ByteCode::kExecSlot);
    Value r = this->gen(b.right());
    this->copyMasked(result, r);
    this->patch(skip, here());
    --fDepth;
    this->copy(ByteCode::kExecSlot, {saved, 1});
    return this->into(dest, {result, 1});
}

CodeGenerator::Value CodeGenerator::genAssignment(const BinaryExpr& b, int dest) {
    const Expression& target = b.left();
    if (b.op() == Operator::kEq) {
        if (target.kind() == Expression::Kind::kVariableReference) {
            const Variable& v = target.as<VariableReference>().variable();
            const VariableSlots& slots = fVariables.at(&v);
            if (fDepth == slots.depth && !refersTo(b.right(), v)) {
                Value r = this->gen(b.right(), slots.slot);
                return this->into(dest, r);
            }
        }
        LValue lv = this->lvalue(target);
        Value r = this->gen(b.right());
        this->store(lv, r);
        return this->into(dest, r);
    }
    LValue lv = this->lvalue(target);
    // The target's value is read before the right side runs; where the right side writes nothing, it
    // is read in place, and an unmasked variable takes the result straight.
    const bool pure = !Analysis::hasSideEffects(b.right());
    Value current = this->load(lv);
    if (!pure) {
        current = this->materialize(current);
    }
    Value r = this->gen(b.right());
    const Operator op = removeAssignment(b.op());
    if (pure && target.kind() == Expression::Kind::kVariableReference) {
        const VariableSlots& slots = fVariables.at(&target.as<VariableReference>().variable());
        if (fDepth == slots.depth) {
            Value result = this->genArithmetic(b.type(), target.type(), op, current, r, slots.slot);
            return this->into(dest, result);
        }
    }
    Value result = this->genArithmetic(b.type(), target.type(), op, current, r, -1);
    this->store(lv, result);
    return this->into(dest, result);
}

CodeGenerator::Value CodeGenerator::genPrefix(const PrefixExpr& p, int dest) {
    const Type& t = p.type();
    const bool isFloat = t.componentType().isFloat();
    const int n = t.slotCount();
    switch (p.op()) {
    case Operator::kMinus: {
        Value v = this->gen(p.operand());
        int d = dest >= 0 ? dest : this->allocate(n);
        this->emit(isFloat ? Op::kNegF : Op::kNegI, n, d, v.slot);
        return {d, n};
    }
    case Operator::kLogicalNot: {
        Value v = this->gen(p.operand());
        int d = dest >= 0 ? dest : this->allocate(1);
        this->emit(Op::kNot, 1, d, v.slot);
        return {d, 1};
    }
    case Operator::kPlusPlus:
    case Operator::kMinusMinus: {
        LValue lv = this->lvalue(p.operand());
        Value current = this->materialize(this->load(lv));
        int one = isFloat ? this->constantFloat(1) : this->constantInt(1);
        Op op = p.op() == Operator::kPlusPlus ? (isFloat ? Op::kAddFVS : Op::kAddIVS)
                                              : (isFloat ? Op::kSubFVS : Op::kSubIVS);
        this->emit(op, n, current.slot, current.slot, one);
        this->store(lv, current);
        return this->into(dest, current);
    }
    default:
        return this->gen(p.operand(), dest);
    }
}

CodeGenerator::Value CodeGenerator::genPostfix(const PostfixExpr& p, int dest) {
    const Type& t = p.type();
    const bool isFloat = t.componentType().isFloat();
    const int n = t.slotCount();
    LValue lv = this->lvalue(p.operand());
    Value old = this->materialize(this->load(lv));
    int updated = this->allocate(n);
    int one = isFloat ? this->constantFloat(1) : this->constantInt(1);
    Op op = p.op() == Operator::kPlusPlus ? (isFloat ? Op::kAddFVS : Op::kAddIVS)
                                          : (isFloat ? Op::kSubFVS : Op::kSubIVS);
    this->emit(op, n, updated, old.slot, one);
    this->store(lv, {updated, n});
    return this->into(dest, old);
}

CodeGenerator::Value CodeGenerator::genTernary(const TernaryExpr& t, int dest) {
    const int n = t.type().slotCount();
    if (this->isUniform(t.test())) {
        int d = dest >= 0 ? dest : this->allocate(n);
        Value c = this->gen(t.test());
        int skipTrue = this->emit(Op::kBranchIfFalse, 1, 0, c.slot);
        this->gen(t.ifTrue(), d);
        int skipFalse = this->emit(Op::kJump, 0, 0);
        this->patch(skipTrue, here());
        this->gen(t.ifFalse(), d);
        this->patch(skipFalse, here());
        return {d, n};
    }
    if (!Analysis::hasSideEffects(t.ifTrue()) && !Analysis::hasSideEffects(t.ifFalse())) {
        Value c = this->materialize(this->gen(t.test()));
        Value a = this->gen(t.ifTrue());
        Value b = this->gen(t.ifFalse());
        int d = dest >= 0 ? dest : this->allocate(n);
        this->emit(Op::kSelect, n, d, a.slot, b.slot, c.slot);
        return {d, n};
    }
    // Branches with side effects run each for their own lanes only.
    int result = this->allocate(n);
    int cond = this->allocate(1);
    this->gen(t.test(), cond);
    int saved = this->allocate(1);
    this->copy(saved, {ByteCode::kExecSlot, 1});
    this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, saved, cond);
    ++fDepth;
    int skipTrue = this->emit(Op::kBranchIfNone, 1, 0, ByteCode::kExecSlot);
    this->copyMasked(result, this->gen(t.ifTrue()));
    this->patch(skipTrue, here());
    this->emit(Op::kNot, 1, cond, cond);
    this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, saved, cond);
    int skipFalse = this->emit(Op::kBranchIfNone, 1, 0, ByteCode::kExecSlot);
    this->copyMasked(result, this->gen(t.ifFalse()));
    this->patch(skipFalse, here());
    --fDepth;
    this->copy(ByteCode::kExecSlot, {saved, 1});
    return this->into(dest, {result, n});
}

CodeGenerator::Value CodeGenerator::genSwizzle(const SwizzleExpr& s, int dest) {
    Value base = this->gen(s.base());
    const auto& comps = s.components();
    const int n = static_cast<int>(comps.size());
    bool contiguous = comps[0] >= 0;
    for (int i = 1; i < n && contiguous; ++i) {
        contiguous = comps[i] == comps[0] + i;
    }
    if (contiguous) {
        return this->into(dest, {base.slot + comps[0], n});
    }
    bool constants = false;
    for (int8_t c : comps) {
        constants = constants || c < 0;
    }
    int d = dest >= 0 && !constants ? dest : this->allocate(n);
    if (!constants) {
        int packed = 0;
        for (int i = 0; i < n; ++i) {
            packed |= comps[i] << (8 * i);
        }
        this->emit(Op::kSwizzle, n, d, base.slot, packed);
        return {d, n};
    }
    const Type& scalar = s.type().componentType();
    for (int i = 0; i < n; ++i) {
        int from = comps[i] >= 0 ? base.slot + comps[i]
                                 : this->constantFor(scalar, comps[i] == SwizzleExpr::kOne ? 1.0 : 0.0);
        this->emit(Op::kCopy, 1, d + i, from);
    }
    return this->into(dest, {d, n});
}

CodeGenerator::Value CodeGenerator::genIndex(const IndexExpr& i, int dest) {
    const int n = i.type().slotCount();
    Value base = this->gen(i.base());
    if (i.index().kind() == Expression::Kind::kConstant) {
        int k = ConstantFolder::toInt32(i.index().as<ConstantExpr>().values()[0]);
        return this->into(dest, {base.slot + k * n, n});
    }
    Value index = this->gen(i.index());
    int count = base.n / n;
    int d = dest >= 0 ? dest : this->allocate(n);
    this->emit(Op::kLoadIndexed, n, d, base.slot, index.slot, count, n);
    return {d, n};
}

CodeGenerator::Value CodeGenerator::genCast(Value v, const Type& from, const Type& to, int dest) {
    const Type& a = from.componentType();
    const Type& b = to.componentType();
    Op op;
    if (a.isFloat() == b.isFloat() && a.isBoolean() == b.isBoolean()) {
        return this->into(dest, v);
    }
    if (b.isFloat()) {
        op = a.isBoolean() ? Op::kMaskToFloat : Op::kIntToFloat;
    } else if (b.isBoolean()) {
        op = a.isFloat() ? Op::kFloatToMask : Op::kIntToMask;
    } else {
        op = a.isBoolean() ? Op::kMaskToInt : Op::kFloatToInt;
    }
    int d = dest >= 0 ? dest : this->allocate(v.n);
    this->emit(op, v.n, d, v.slot);
    return {d, v.n};
}

CodeGenerator::Value CodeGenerator::genConstructor(const ConstructorExpr& c, int dest) {
    const Type& t = c.type();
    const int n = t.slotCount();
    const auto& args = c.arguments();
    switch (c.form()) {
    case ConstructorExpr::Form::kCast: {
        Value v = this->gen(*args[0]);
        return this->genCast(v, args[0]->type(), t, dest);
    }
    case ConstructorExpr::Form::kSplat: {
        Value v = this->gen(*args[0]);
        int d = dest >= 0 ? dest : this->allocate(n);
        this->emit(Op::kSplat, n, d, v.slot);
        return {d, n};
    }
    case ConstructorExpr::Form::kDiagonal: {
        Value v = this->materialize(this->gen(*args[0]));
        int d = dest >= 0 ? dest : this->allocate(n);
        this->emit(Op::kZero, n, d);
        for (int k = 0; k < t.columns(); ++k) {
            this->emit(Op::kCopy, 1, d + k * t.rows() + k, v.slot);
        }
        return {d, n};
    }
    case ConstructorExpr::Form::kMatrixResize: {
        const Type& from = args[0]->type();
        Value v = this->materialize(this->gen(*args[0]));
        int d = dest >= 0 ? dest : this->allocate(n);
        int zero = this->constantFor(t.componentType(), 0);
        int one = this->constantFor(t.componentType(), 1);
        for (int col = 0; col < t.columns(); ++col) {
            for (int row = 0; row < t.rows(); ++row) {
                int from_slot = (col < from.columns() && row < from.rows()) ? v.slot + col * from.rows() + row
                                                                            : (col == row ? one : zero);
                this->emit(Op::kCopy, 1, d + col * t.rows() + row, from_slot);
            }
        }
        return {d, n};
    }
    case ConstructorExpr::Form::kCompound:
    case ConstructorExpr::Form::kStruct: {
        if (args.size() == 1) {
            return this->gen(*args[0], dest);
        }
        // Destinations are fresh slots, or variables the arguments do not read (see genAssignment),
        // so arguments can be written in place one by one.
        int d = dest >= 0 ? dest : this->allocate(n);
        int at = d;
        for (const ExpressionPtr& a : args) {
            Value v = this->gen(*a, at);
            at += v.n;
        }
        return {d, n};
    }
    }
    return {0, 0};
}

CodeGenerator::Value CodeGenerator::genFunctionCall(const FunctionCallExpr& call, int dest) {
    const FunctionDeclaration& f = call.function();
    const auto& args = call.arguments();
    // A function that changes nothing outside its locals may read its arguments where they are;
    // parameters it never assigns then need no copy.
    const bool pure = !Analysis::hasSideEffects(call);
    std::vector<int> paramSlots;
    std::vector<LValue> outTargets(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const Variable& p = *f.parameters[i];
        int n = p.type->slotCount();
        if (p.isOut()) {
            outTargets[i] = this->lvalue(*args[i]);
        }
        if (pure && !Analysis::writesVariable(*f.body, p)) {
            paramSlots.push_back(this->gen(*args[i]).slot);
            continue;
        }
        int slot = this->allocate(n);
        paramSlots.push_back(slot);
        if (!p.isOut() || p.isIn()) {
            this->gen(*args[i], slot);
        } else {
            this->emit(Op::kZero, n, slot);
        }
    }
    // Parameters are bound only now, so a call among the arguments cannot rebind them.
    for (size_t i = 0; i < args.size(); ++i) {
        fVariables[f.parameters[i]] = {paramSlots[i], fDepth};
    }
    FunctionScope scope;
    const int n = f.returnType->slotCount();
    // The caller's destination is a fresh slot or a variable the call does not read (see
    // genAssignment): the result can land there directly.
    scope.returnSlot = n > 0 ? (dest >= 0 ? dest : this->allocate(n)) : -1;
    scope.returnDepth = fDepth;
    bool varyingReturn = this->containsVaryingReturn(*f.body, false);
    scope.bodyDepth = fDepth + (varyingReturn ? 1 : 0);
    int saved = -1;
    if (varyingReturn) {
        saved = this->allocate(1);
        this->copy(saved, {ByteCode::kExecSlot, 1});
        scope.returnMask = this->allocate(1);
        this->copy(scope.returnMask, {ByteCode::kExecSlot, 1});
    }
    const int outerDepth = fDepth;
    fFunctions.push_back(&scope);
    fDepth = scope.bodyDepth;
    this->genBlock(f.body->statements());
    fDepth = outerDepth;
    fFunctions.pop_back();
    for (int j : scope.returnJumps) {
        this->patch(j, here());
    }
    if (varyingReturn) {
        this->copy(ByteCode::kExecSlot, {saved, 1});
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (f.parameters[i]->isOut()) {
            this->store(outTargets[i], {paramSlots[i], f.parameters[i]->type->slotCount()});
        }
    }
    if (n == 0) {
        return {0, 0};
    }
    return {scope.returnSlot, n};
}

CodeGenerator::Value CodeGenerator::genChildCall(const ChildCallExpr& call, int dest) {
    const int child = call.child().childIndex;
    const auto& args = call.arguments();
    int d = this->allocate(4);
    switch (call.child().type->kind()) {
    case Type::Kind::kShader: {
        Value coords = this->gen(*args[0]);
        this->emit(Op::kEvalShader, 4, d, coords.slot, 0, child);
        break;
    }
    case Type::Kind::kColorFilter: {
        Value color = this->gen(*args[0]);
        this->emit(Op::kEvalColorFilter, 4, d, color.slot, 0, child);
        break;
    }
    default: {
        Value src = this->gen(*args[0]);
        if (Analysis::hasSideEffects(*args[1])) {
            src = this->materialize(src);
        }
        Value dst = this->gen(*args[1]);
        this->emit(Op::kEvalBlender, 4, d, src.slot, dst.slot, child);
        break;
    }
    }
    return this->into(dest, {d, 4});
}

CodeGenerator::LValue CodeGenerator::lvalue(const Expression& e) {
    switch (e.kind()) {
    case Expression::Kind::kVariableReference: {
        const Variable& v = e.as<VariableReference>().variable();
        const VariableSlots& slots = fVariables.at(&v);
        LValue lv;
        lv.depth = slots.depth;
        for (int i = 0; i < v.type->slotCount(); ++i) {
            lv.slots.push_back(slots.slot + i);
        }
        return lv;
    }
    case Expression::Kind::kFieldAccess: {
        const auto& f = e.as<FieldAccessExpr>();
        LValue lv = this->lvalue(f.base());
        int offset = f.slotOffset();
        lv.slots =
            std::vector<int>(lv.slots.begin() + offset, lv.slots.begin() + offset + f.type().slotCount());
        return lv;
    }
    case Expression::Kind::kSwizzle: {
        const auto& s = e.as<SwizzleExpr>();
        LValue lv = this->lvalue(s.base());
        std::vector<int> picked;
        for (int8_t c : s.components()) {
            picked.push_back(lv.slots[c]);
        }
        lv.slots = std::move(picked);
        return lv;
    }
    case Expression::Kind::kIndex: {
        const auto& ix = e.as<IndexExpr>();
        LValue lv = this->lvalue(ix.base());
        const int n = ix.type().slotCount();
        const int count = static_cast<int>(lv.slots.size()) / n;
        if (ix.index().kind() == Expression::Kind::kConstant) {
            int k = static_cast<int>(ix.index().as<ConstantExpr>().values()[0]);
            lv.slots = std::vector<int>(lv.slots.begin() + k * n, lv.slots.begin() + (k + 1) * n);
            return lv;
        }
        Value index = this->materialize(this->gen(ix.index()));
        if (lv.indexSlot < 0) {
            lv.arrayBase = lv.slots[0];
            lv.indexSlot = index.slot;
            lv.stride = n;
            lv.count = count;
            std::vector<int> element;
            for (int i = 0; i < n; ++i) {
                element.push_back(i);
            }
            lv.slots = std::move(element);
            return lv;
        }
        // An index within an element chosen at run time: fold both into one slot index.
        int flat = this->allocate(1);
        this->emit(Op::kMulIVS, 1, flat, lv.indexSlot, this->constantInt(lv.stride));
        int inner = this->allocate(1);
        this->emit(Op::kMulIVS, 1, inner, index.slot, this->constantInt(n));
        this->emit(Op::kAddIVV, 1, flat, flat, inner);
        this->emit(Op::kAddIVS, 1, flat, flat, this->constantInt(lv.slots[0]));
        lv.indexSlot = flat;
        lv.count = lv.stride * lv.count - n + 1;
        lv.stride = 1;
        std::vector<int> element;
        for (int i = 0; i < n; ++i) {
            element.push_back(i);
        }
        lv.slots = std::move(element);
        return lv;
    }
    default:
        return {};
    }
}

CodeGenerator::Value CodeGenerator::load(const LValue& lv) {
    const int n = static_cast<int>(lv.slots.size());
    bool contiguous = true;
    for (int i = 1; i < n && contiguous; ++i) {
        contiguous = lv.slots[i] == lv.slots[0] + i;
    }
    if (lv.indexSlot >= 0) {
        int d = this->allocate(n);
        for (int i = 0; i < n; ++i) {
            if (contiguous) {
                this->emit(Op::kLoadIndexed, n, d, lv.arrayBase + lv.slots[0], lv.indexSlot, lv.count,
                           lv.stride);
                break;
            }
            this->emit(Op::kLoadIndexed, 1, d + i, lv.arrayBase + lv.slots[i], lv.indexSlot, lv.count,
                       lv.stride);
        }
        return {d, n};
    }
    if (contiguous) {
        return {lv.slots[0], n};
    }
    int d = this->allocate(n);
    for (int i = 0; i < n; ++i) {
        this->emit(Op::kCopy, 1, d + i, lv.slots[i]);
    }
    return {d, n};
}

void CodeGenerator::store(const LValue& lv, Value v) {
    const int n = static_cast<int>(lv.slots.size());
    const bool masked = fDepth > lv.depth;
    bool contiguous = true;
    for (int i = 1; i < n && contiguous; ++i) {
        contiguous = lv.slots[i] == lv.slots[0] + i;
    }
    if (lv.indexSlot >= 0) {
        Op op = masked ? Op::kStoreIndexedMasked : Op::kStoreIndexed;
        if (contiguous) {
            this->emit(op, n, lv.arrayBase + lv.slots[0], v.slot, lv.indexSlot, lv.count, lv.stride);
        } else {
            for (int i = 0; i < n; ++i) {
                this->emit(op, 1, lv.arrayBase + lv.slots[i], v.slot + i, lv.indexSlot, lv.count, lv.stride);
            }
        }
        return;
    }
    if (contiguous) {
        if (masked) {
            this->copyMasked(lv.slots[0], v);
        } else {
            this->copy(lv.slots[0], v);
        }
        return;
    }
    // A scattered target (a swizzle): read the source out first where the two overlap.
    for (int s : lv.slots) {
        if (s >= v.slot && s < v.slot + v.n) {
            v = this->materialize(v);
            break;
        }
    }
    if (masked) {
        int base = *std::min_element(lv.slots.begin(), lv.slots.end());
        int packed = 0;
        for (int i = 0; i < n; ++i) {
            packed |= (lv.slots[i] - base) << (8 * i);
        }
        this->emit(Op::kSwizzleStoreMasked, n, base, v.slot, packed);
        return;
    }
    for (int i = 0; i < n; ++i) {
        this->emit(Op::kCopy, 1, lv.slots[i], v.slot + i);
    }
}

} // namespace skc::sksl
