#include "include/core/SkPathEffect.h"

#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"

SkPathEffect::DashType SkPathEffect::asADash(DashInfo* info) const {
    return this->onAsADash(info);
}

bool SkPathEffect::filterPath(SkPath* dst, const SkPath& src, SkStrokeRec* rec, const SkRect* cullR) const {
    return this->filterPath(dst, src, rec, cullR, SkMatrix::I());
}

bool SkPathEffect::filterPath(SkPath* dst, const SkPath& src, SkStrokeRec* rec, const SkRect* cullR,
                              const SkMatrix& ctm) const {
    if (dst != &src) {
        return this->onFilterPath(dst, src, rec, cullR, ctm);
    }
    SkPath tmp;
    if (!this->onFilterPath(&tmp, src, rec, cullR, ctm)) {
        return false;
    }
    *dst = std::move(tmp);
    return true;
}
