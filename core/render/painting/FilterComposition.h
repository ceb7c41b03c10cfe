#pragma once

#include "core/render/painting/PaintInfo.h"
#include "include/core/SkRefCnt.h"

#include <vector>

class Filter;
class IShaderRenderInfo;
class SkColorFilter;
class SkImageFilter;
class SkShader;

// How a mesh's filter layers combine into the shader, mask, image and colour filters of a paint record.
namespace orrery {

// The filter's shader with the local matrix its callback gives; none without a shader.
sk_sp<SkShader> filterLayerShader(const Filter& filter, const IShaderRenderInfo& info);
// The filter shaders, later ones over earlier ones, and the last mask filter go into the record. With
// keepInherited, what the filters do not provide stays as the parent passed it down; otherwise it is
// cleared.
void composeFilterShaders(ShapeRendering::PaintInfo& paintInfo, const std::vector<Filter>& filters,
                          const IShaderRenderInfo& info, bool keepInherited);
// The first filter's image filter runs first.
sk_sp<SkImageFilter> composeImageFilters(const std::vector<Filter>& filters);
// inner runs first, then outer; either may be null.
sk_sp<SkColorFilter> composeColorFilters(sk_sp<SkColorFilter> outer, sk_sp<SkColorFilter> inner);
// The last filter's colour filter runs first, the opposite order of the image filters.
sk_sp<SkColorFilter> composeColorFilterList(const std::vector<Filter>& filters);

} // namespace orrery
