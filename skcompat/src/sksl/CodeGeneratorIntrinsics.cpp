#include "src/sksl/CodeGenerator.h"
#include "src/sksl/Intrinsics.h"

namespace skc::sksl {

CodeGenerator::Value CodeGenerator::genIntrinsic(const IntrinsicCallExpr& call, int dest) {
    using K = IntrinsicKind;
    const auto& args = call.arguments();
    const Type& type = call.type();
    const int n = type.slotCount();
    std::vector<Value> v;
    for (const ExpressionPtr& a : args) {
        v.push_back(this->gen(*a));
    }
    auto result = [&](int slots) { return dest >= 0 ? dest : this->allocate(slots); };
    auto unary = [&](Op op) {
        int d = result(n);
        this->emit(op, n, d, v[0].slot);
        return Value{d, n};
    };
    auto binary = [&](Op vv) {
        int d = result(n);
        this->emitBinary(vv, {d, n}, v[0], v[1]);
        return Value{d, n};
    };
    auto dot = [&](Value a, Value b) {
        int d = this->allocate(1);
        this->emit(Op::kDot, a.n, d, a.slot, b.slot);
        return Value{d, 1};
    };
    switch (call.intrinsic()) {
    case K::kRadians: {
        int d = result(n);
        this->emit(Op::kMulFVS, n, d, v[0].slot, this->constantFloat(0.0174532925f));
        return {d, n};
    }
    case K::kDegrees: {
        int d = result(n);
        this->emit(Op::kMulFVS, n, d, v[0].slot, this->constantFloat(57.2957795f));
        return {d, n};
    }
    case K::kSin:
        return unary(Op::kSinF);
    case K::kCos:
        return unary(Op::kCosF);
    case K::kTan:
        return unary(Op::kTanF);
    case K::kAsin:
        return unary(Op::kAsinF);
    case K::kAcos:
        return unary(Op::kAcosF);
    case K::kAtan:
        return unary(Op::kAtanF);
    case K::kAtan2:
        return binary(Op::kAtan2FVV);
    case K::kPow:
        return binary(Op::kPowFVV);
    case K::kExp:
        return unary(Op::kExpF);
    case K::kLog:
        return unary(Op::kLogF);
    case K::kExp2:
        return unary(Op::kExp2F);
    case K::kLog2:
        return unary(Op::kLog2F);
    case K::kSqrt:
        return unary(Op::kSqrtF);
    case K::kInverseSqrt:
        return unary(Op::kInverseSqrtF);
    case K::kAbs:
        return unary(Op::kAbsF);
    case K::kSign:
        return unary(Op::kSignF);
    case K::kFloor:
        return unary(Op::kFloorF);
    case K::kCeil:
        return unary(Op::kCeilF);
    case K::kFract:
        return unary(Op::kFractF);
    case K::kSaturate:
        return unary(Op::kSaturateF);
    case K::kMod:
        return binary(Op::kModFVV);
    case K::kMin:
        return binary(Op::kMinFVV);
    case K::kMax:
        return binary(Op::kMaxFVV);
    case K::kStep:
        return binary(Op::kStepFVV);
    case K::kClamp: {
        int d = result(n);
        this->emit(Op::kClampF, n, d, v[0].slot, v[1].slot, v[2].slot, v[1].n == 1 && n > 1 ? 1 : 0);
        return {d, n};
    }
    case K::kMix: {
        int d = result(n);
        this->emit(Op::kMix, n, d, v[0].slot, v[1].slot, v[2].slot, v[2].n == 1 && n > 1 ? 1 : 0);
        return {d, n};
    }
    case K::kSmoothstep: {
        int d = result(n);
        this->emit(Op::kSmoothstep, n, d, v[0].slot, v[1].slot, v[2].slot, v[0].n == 1 && n > 1 ? 1 : 0);
        return {d, n};
    }
    case K::kDot: {
        int d = result(1);
        this->emit(Op::kDot, v[0].n, d, v[0].slot, v[1].slot);
        return {d, 1};
    }
    case K::kLength: {
        Value sum = dot(v[0], v[0]);
        int d = result(1);
        this->emit(Op::kSqrtF, 1, d, sum.slot);
        return {d, 1};
    }
    case K::kDistance: {
        int diff = this->allocate(v[0].n);
        this->emit(Op::kSubFVV, v[0].n, diff, v[0].slot, v[1].slot);
        Value sum = dot({diff, v[0].n}, {diff, v[0].n});
        int d = result(1);
        this->emit(Op::kSqrtF, 1, d, sum.slot);
        return {d, 1};
    }
    case K::kNormalize: {
        Value sum = dot(v[0], v[0]);
        this->emit(Op::kInverseSqrtF, 1, sum.slot, sum.slot);
        int d = result(n);
        this->emit(Op::kMulFVS, n, d, v[0].slot, sum.slot);
        return {d, n};
    }
    case K::kCross: {
        // a.yzx * b.zxy - a.zxy * b.yzx
        const int yzx = 1 | (2 << 8) | (0 << 16);
        const int zxy = 2 | (0 << 8) | (1 << 16);
        int t = this->allocate(12);
        this->emit(Op::kSwizzle, 3, t, v[0].slot, yzx);
        this->emit(Op::kSwizzle, 3, t + 3, v[1].slot, zxy);
        this->emit(Op::kSwizzle, 3, t + 6, v[0].slot, zxy);
        this->emit(Op::kSwizzle, 3, t + 9, v[1].slot, yzx);
        this->emit(Op::kMulFVV, 3, t, t, t + 3);
        this->emit(Op::kMulFVV, 3, t + 6, t + 6, t + 9);
        int d = result(3);
        this->emit(Op::kSubFVV, 3, d, t, t + 6);
        return {d, 3};
    }
    case K::kFaceforward: {
        // dot(Nref, I) < 0 ? N : -N
        Value dp = dot(v[2], v[1]);
        int mask = this->allocate(1);
        this->emit(Op::kLtFVS, 1, mask, dp.slot, this->constantFloat(0));
        int negated = this->allocate(n);
        this->emit(Op::kNegF, n, negated, v[0].slot);
        int d = result(n);
        this->emit(Op::kSelect, n, d, v[0].slot, negated, mask);
        return {d, n};
    }
    case K::kReflect: {
        // I - 2 * dot(N, I) * N
        Value dp = dot(v[1], v[0]);
        this->emit(Op::kMulFVS, 1, dp.slot, dp.slot, this->constantFloat(2));
        int scaled = this->allocate(n);
        this->emit(Op::kMulFVS, n, scaled, v[1].slot, dp.slot);
        int d = result(n);
        this->emit(Op::kSubFVV, n, d, v[0].slot, scaled);
        return {d, n};
    }
    case K::kRefract: {
        // k = 1 - eta^2 (1 - dot(N, I)^2); k < 0 ? 0 : eta * I - (eta * dot(N, I) + sqrt(k)) * N
        Value dp = dot(v[1], v[0]);
        int t = this->allocate(4);
        this->emit(Op::kMulFVV, 1, t, dp.slot, dp.slot);
        this->emit(Op::kSubFSV, 1, t, this->constantFloat(1), t);
        this->emit(Op::kMulFVV, 1, t + 1, v[2].slot, v[2].slot);
        this->emit(Op::kMulFVV, 1, t, t, t + 1);
        this->emit(Op::kSubFSV, 1, t, this->constantFloat(1), t);
        this->emit(Op::kLtFVS, 1, t + 3, t, this->constantFloat(0));
        this->emit(Op::kSqrtF, 1, t + 1, t);
        this->emit(Op::kMulFVV, 1, t + 2, v[2].slot, dp.slot);
        this->emit(Op::kAddFVV, 1, t + 1, t + 1, t + 2);
        int a = this->allocate(n);
        this->emit(Op::kMulFVS, n, a, v[0].slot, v[2].slot);
        int b = this->allocate(n);
        this->emit(Op::kMulFVS, n, b, v[1].slot, t + 1);
        this->emit(Op::kSubFVV, n, a, a, b);
        int zero = this->allocate(n);
        this->emit(Op::kZero, n, zero);
        int d = result(n);
        this->emit(Op::kSelect, n, d, zero, a, t + 3);
        return {d, n};
    }
    case K::kMatrixCompMult:
        return binary(Op::kMulFVV);
    case K::kInverse: {
        int d = this->allocate(n);
        this->emit(Op::kInverse, type.columns(), d, v[0].slot);
        return this->into(dest, {d, n});
    }
    case K::kLessThan:
    case K::kLessThanEqual:
    case K::kGreaterThan:
    case K::kGreaterThanEqual:
    case K::kEqual:
    case K::kNotEqual: {
        const bool argFloat = args[0]->type().componentType().isFloat();
        int d = result(n);
        Value a = v[0];
        Value b = v[1];
        Op op;
        switch (call.intrinsic()) {
        case K::kLessThan:
            op = argFloat ? Op::kLtFVV : Op::kLtIVV;
            break;
        case K::kLessThanEqual:
            op = argFloat ? Op::kLeFVV : Op::kLeIVV;
            break;
        case K::kGreaterThan:
            op = argFloat ? Op::kLtFVV : Op::kLtIVV;
            std::swap(a, b);
            break;
        case K::kGreaterThanEqual:
            op = argFloat ? Op::kLeFVV : Op::kLeIVV;
            std::swap(a, b);
            break;
        case K::kEqual:
            op = argFloat ? Op::kEqFVV : Op::kEqIVV;
            break;
        default:
            op = argFloat ? Op::kNeFVV : Op::kNeIVV;
            break;
        }
        this->emit(op, n, d, a.slot, b.slot);
        return {d, n};
    }
    case K::kAny:
    case K::kAll: {
        int d = result(1);
        this->copy(d, {v[0].slot, 1});
        for (int i = 1; i < v[0].n; ++i) {
            this->emit(call.intrinsic() == K::kAny ? Op::kOrVV : Op::kAndVV, 1, d, d, v[0].slot + i);
        }
        return {d, 1};
    }
    case K::kNot:
        return unary(Op::kNot);
    case K::kUnpremul:
        return unary(Op::kUnpremul);
    case K::kToLinearSrgb:
        return unary(Op::kToLinearSrgb);
    case K::kFromLinearSrgb:
        return unary(Op::kFromLinearSrgb);
    }

    return {0, 0};
}

} // namespace skc::sksl
