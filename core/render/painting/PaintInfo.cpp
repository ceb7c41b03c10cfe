#include "core/render/painting/PaintInfo.h"

#include "include/core/SkColorFilter.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkShader.h"

namespace ShapeRendering {

PaintInfo::PaintInfo() = default;
PaintInfo::PaintInfo(const PaintInfo& other) = default;
PaintInfo& PaintInfo::operator=(const PaintInfo& other) = default;
PaintInfo::~PaintInfo() = default;

} // namespace ShapeRendering
