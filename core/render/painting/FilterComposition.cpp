#include "core/render/painting/FilterComposition.h"

#include "core/geometry/Filter.h"
#include "core/render/painting/IShaderRenderInfo.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkShader.h"
#include "include/effects/SkImageFilters.h"

namespace orrery {

sk_sp<SkShader> filterLayerShader(const Filter& filter, const IShaderRenderInfo& info) {
    if (!filter.shader)
        return nullptr;
    if (filter.localMatrix)
        return filter.shader->makeWithLocalMatrix(filter.localMatrix(filter, info));
    return filter.shader;
}

void composeFilterShaders(ShapeRendering::PaintInfo& paintInfo, const std::vector<Filter>& filters,
                          const IShaderRenderInfo& info, bool keepInherited) {
    sk_sp<SkShader> acc;
    sk_sp<SkMaskFilter> mask;
    for (const Filter& filter : filters) {
        if (sk_sp<SkShader> shader = filterLayerShader(filter, info))
            acc = acc ? SkShaders::Blend(SkBlendMode::kSrcOver, acc, std::move(shader)) : std::move(shader);
        if (filter.maskFilter)
            mask = filter.maskFilter;
    }
    if (mask || !keepInherited)
        paintInfo.maskFilter = std::move(mask);
    if (acc || !keepInherited)
        paintInfo.filterShader = std::move(acc);
}

sk_sp<SkImageFilter> composeImageFilters(const std::vector<Filter>& filters) {
    sk_sp<SkImageFilter> acc;
    for (const Filter& filter : filters) {
        if (filter.imageFilter)
            acc = acc ? SkImageFilters::Compose(filter.imageFilter, std::move(acc)) : filter.imageFilter;
    }
    return acc;
}

sk_sp<SkColorFilter> composeColorFilters(sk_sp<SkColorFilter> outer, sk_sp<SkColorFilter> inner) {
    if (!outer)
        return inner;
    return outer->makeComposed(std::move(inner));
}

sk_sp<SkColorFilter> composeColorFilterList(const std::vector<Filter>& filters) {
    sk_sp<SkColorFilter> acc;
    for (const Filter& filter : filters) {
        if (filter.colorFilter)
            acc = composeColorFilters(std::move(acc), filter.colorFilter);
    }
    return acc;
}

} // namespace orrery
