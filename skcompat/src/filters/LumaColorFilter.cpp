#include "include/effects/SkLumaColorFilter.h"

#include "src/filters/SkColorFilterBase.h"

#include <algorithm>

namespace {

class LumaColorFilter final : public SkColorFilterBase {
public:
    void filterSpan(skc::ColorSpan& span, int count) const override {
        for (int i = 0; i < count; ++i) {
            float luma = 0.2126f * span.r[i] + 0.7152f * span.g[i] + 0.0722f * span.b[i];
            span.a[i] = std::min(std::max(luma, 0.0f), 1.0f);
            span.r[i] = span.g[i] = span.b[i] = 0;
        }
    }
    const char* getTypeName() const override { return "SkLumaColorFilter"; }
};

} // namespace

sk_sp<SkColorFilter> SkLumaColorFilter::Make() {
    static SkColorFilter* const filter = new LumaColorFilter;
    return sk_ref_sp(filter);
}
