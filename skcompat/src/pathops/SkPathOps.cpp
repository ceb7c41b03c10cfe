#include "include/pathops/SkPathOps.h"

#include "src/pathops/PathClipper.h"

#include <polyclipping/clipper.hpp>

namespace {

bool inOp(SkPathOp op, bool a, bool b) {
    switch (op) {
    case kDifference_SkPathOp:
        return a && !b;
    case kIntersect_SkPathOp:
        return a && b;
    case kUnion_SkPathOp:
        return a || b;
    case kXOR_SkPathOp:
        return a != b;
    case kReverseDifference_SkPathOp:
        return !a && b;
    }
    return false;
}

// Runs the operation on the operands' plain fills, rewriting it for inverse fills:
// an inverse operand's area is the complement of its plain fill, and a result that
// covers the outside of both comes back as an inverse fill of its complement.
bool combine(const SkPath& one, const SkPath* two, SkPathOp op, SkPath* result) {
    const bool invA = one.isInverseFillType();
    const bool invB = two && two->isInverseFillType();
    auto covered = [&](bool a, bool b) { return inOp(op, a != invA, b != invB); };
    const bool outside = covered(false, false);
    auto picked = [&](bool a, bool b) { return covered(a, b) != outside; };
    int rule = 0;
    if (picked(true, false)) {
        rule |= 1;
    }
    if (two && picked(false, true)) {
        rule |= 2;
    }
    if (two && picked(true, true)) {
        rule |= 4;
    }
    SkPath out;
    if (!skc::clipPaths(one, two, rule, &out)) {
        result->reset();
        return false;
    }
    if (outside) {
        out.toggleInverseFillType();
    }
    result->swap(out);
    return true;
}

} // namespace

bool Op(const SkPath& one, const SkPath& two, SkPathOp op, SkPath* result) {
    return combine(one, &two, op, result);
}

bool Simplify(const SkPath& path, SkPath* result) {
    return combine(path, nullptr, kUnion_SkPathOp, result);
}
