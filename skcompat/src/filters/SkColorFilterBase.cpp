#include "src/filters/SkColorFilterBase.h"

bool SkColorFilterBase::affectsTransparentBlack() const {
    return this->filterColor({0, 0, 0, 0}) != SkPMColor4f{0, 0, 0, 0};
}

SkPMColor4f SkColorFilterBase::filterColor(const SkPMColor4f& color) const {
    skc::ColorSpan span;
    span.r[0] = color.fR;
    span.g[0] = color.fG;
    span.b[0] = color.fB;
    span.a[0] = color.fA;
    this->filterSpan(span, 1);
    return {span.r[0], span.g[0], span.b[0], span.a[0]};
}
