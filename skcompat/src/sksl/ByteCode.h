#pragma once

#include <cstdint>
#include <vector>

namespace skc::sksl {

// Pixels one instruction works on: every value lives in slots of this many 32-bit lanes.
constexpr int kLanes = 16;

// Instructions of the evaluator. Unless noted, an instruction works on n consecutive slots of its
// operands. Binary operations come in three forms: both operands n slots wide (VV), the right
// operand one slot used for every component (VS), or the left one (SV).
enum class Op : uint16_t {
#define SKSL_BINARY(name) name##VV, name##VS, name##SV
    SKSL_BINARY(kAddF),
    SKSL_BINARY(kSubF),
    SKSL_BINARY(kMulF),
    SKSL_BINARY(kDivF),
    SKSL_BINARY(kMinF),
    SKSL_BINARY(kMaxF),
    SKSL_BINARY(kModF),
    SKSL_BINARY(kPowF),
    SKSL_BINARY(kAtan2F),
    // step(edge = a, x = b)
    SKSL_BINARY(kStepF),
    SKSL_BINARY(kAddI),
    SKSL_BINARY(kSubI),
    SKSL_BINARY(kMulI),
    SKSL_BINARY(kDivI),
    // Comparisons give masks: all bits set where true.
    SKSL_BINARY(kEqF),
    SKSL_BINARY(kNeF),
    SKSL_BINARY(kLtF),
    SKSL_BINARY(kLeF),
    SKSL_BINARY(kEqI),
    SKSL_BINARY(kNeI),
    SKSL_BINARY(kLtI),
    SKSL_BINARY(kLeI),
    SKSL_BINARY(kAnd),
    SKSL_BINARY(kOr),
    SKSL_BINARY(kXor),
#undef SKSL_BINARY

    // Unary: d = f(a).
    kNegF,
    kAbsF,
    kSignF,
    kFloorF,
    kCeilF,
    kFractF,
    kSqrtF,
    kInverseSqrtF,
    kSinF,
    kCosF,
    kTanF,
    kAsinF,
    kAcosF,
    kAtanF,
    kExpF,
    kExp2F,
    kLogF,
    kLog2F,
    kSaturateF,
    kNegI,
    kNot,
    kFloatToInt,
    kIntToFloat,
    kMaskToFloat,
    kMaskToInt,
    kFloatToMask,
    kIntToMask,

    // d = c ? a : b, c one mask slot for every component.
    kSelect,
    // d = a + (b - a) * c; c is n slots wide (e = 0) or one slot (e = 1).
    kMix,
    // d = min(max(a, b), c); b and c n slots (e = 0) or one slot each (e = 1).
    kClampF,
    // d = smoothstep(a, b, c); a and b n slots (e = 0) or one slot each (e = 1).
    kSmoothstep,
    // d = a * b + c.
    kMulAdd,
    // One slot: d = dot(a, b) over n components.
    kDot,
    // d = a * b for column-major matrices: a is n rows by c columns, b is c rows by e columns.
    kMatrixMultiply,
    // d = inverse of the n x n matrix a.
    kInverse,

    // d = a.
    kCopy,
    // d = a where the execution mask is set.
    kCopyMasked,
    // Every one of n slots of d = slot a.
    kSplat,
    // n slots of d = 0.
    kZero,
    // d[i] = a[(b >> 8 * i) & 0xff] for i < n (n <= 4).
    kSwizzle,
    // d[(b >> 8 * i) & 0xff] = a[i] for i < n, where the execution mask is set.
    kSwizzleStoreMasked,
    // d = n slots of element i of the array at a, i = lane 0 of slot b clamped to [0, c), elements e
    // slots apart.
    kLoadIndexed,
    // n slots of element i of the array at d = a; i from slot b, c elements, e slots apart.
    kStoreIndexed,
    kStoreIndexedMasked,

    // Control: jumps go to instruction d.
    kJump,
    // Jump when no lane of mask slot a is set.
    kBranchIfNone,
    // Jump when lane 0 of mask slot a is clear (a condition every lane shares).
    kBranchIfFalse,
    // Loop counter a (an index into the counter array) = b.
    kLoopInit,
    // Counter a is decremented; jump to d while it stays above 0.
    kLoopNext,

    // Children, 16 lanes at a time: d = 4 slots of colour.
    // Shader c at coordinates a (2 slots).
    kEvalShader,
    // Colour filter c on colour a (4 slots).
    kEvalColorFilter,
    // Blender c with source a and destination b (4 slots each).
    kEvalBlender,

    // Colour helpers on 4 or 3 slots.
    kUnpremul,
    kToLinearSrgb,
    kFromLinearSrgb,

    kEnd,
};

struct Instruction {
    Op op;
    uint16_t n;
    int32_t d;
    int32_t a;
    int32_t b;
    int32_t c;
    int32_t e;
};

// A compiled program for the evaluator: instructions and the layout of its frame of slots.
struct ByteCode {
    std::vector<Instruction> code;
    int slotCount = 0;
    int counterCount = 0;
    // Slots filled once per frame: the execution mask, then the uniform block's 32-bit values one
    // per slot (each broadcast to every lane), then constants.
    static constexpr int kExecSlot = 0;
    int uniformSlot = 1;
    int uniformSlotCount = 0;
    int constantSlot = 0;
    std::vector<uint32_t> constants;
    // Where main's inputs go and its colour comes from.
    int inputSlot = 0;
    int outputSlot = 0;
    // Instructions one run executes at most: each counted as often as its loops repeat it.
    double work = 0;
};

} // namespace skc::sksl
