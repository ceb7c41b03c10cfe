#include "include/pathops/SkPathOps.h"

void SkOpBuilder::add(const SkPath& path, SkPathOp op) {
    // The first operation combines with nothing: start from an empty path.
    if (fOps.empty() && op != kUnion_SkPathOp) {
        fPaths.emplace_back();
        fOps.push_back(kUnion_SkPathOp);
    }
    fPaths.push_back(path);
    fOps.push_back(op);
}

bool SkOpBuilder::resolve(SkPath* result) {
    std::vector<SkPath> paths = std::move(fPaths);
    std::vector<SkPathOp> ops = std::move(fOps);
    fPaths.clear();
    fOps.clear();
    SkPath sum;
    bool ok = true;
    if (paths.empty()) {
        sum.setFillType(SkPathFillType::kEvenOdd);
    } else {
        ok = Simplify(paths[0], &sum);
        for (size_t i = 1; ok && i < paths.size(); ++i) {
            ok = Op(sum, paths[i], ops[i], &sum);
        }
    }
    if (!ok) {
        result->reset();
        return false;
    }
    result->swap(sum);
    return true;
}
