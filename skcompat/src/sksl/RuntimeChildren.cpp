#include "src/sksl/RuntimeChildren.h"

#include "include/core/SkBlendMode.h"
#include "src/filters/SkColorFilterBase.h"
#include "src/pipeline/Blend.h"

#include <cstring>

namespace skc {

namespace {

constexpr int kLanes = sksl::kLanes;

void toSpan(const float* rgba, ColorSpan& span) {
    std::memcpy(span.r, rgba, sizeof(float) * kLanes);
    std::memcpy(span.g, rgba + kLanes, sizeof(float) * kLanes);
    std::memcpy(span.b, rgba + 2 * kLanes, sizeof(float) * kLanes);
    std::memcpy(span.a, rgba + 3 * kLanes, sizeof(float) * kLanes);
}

void fromSpan(const ColorSpan& span, float* rgba) {
    std::memcpy(rgba, span.r, sizeof(float) * kLanes);
    std::memcpy(rgba + kLanes, span.g, sizeof(float) * kLanes);
    std::memcpy(rgba + 2 * kLanes, span.b, sizeof(float) * kLanes);
    std::memcpy(rgba + 3 * kLanes, span.a, sizeof(float) * kLanes);
}

} // namespace

struct RuntimeChildren::Entry {
    std::unique_ptr<PointShaderContext> shader;
    const SkColorFilterBase* colorFilter = nullptr;
    std::unique_ptr<BlenderContext> blender;
};

RuntimeChildren::RuntimeChildren(const std::vector<SkRuntimeEffect::ChildPtr>& children,
                                 const ShaderContextRec& rec) {
    ShaderContextRec childRec = rec;
    childRec.paintAlpha = 1;
    for (const SkRuntimeEffect::ChildPtr& child : children) {
        Entry entry;
        if (SkShader* s = child.shader()) {
            entry.shader = asShaderBase(s)->makePointContext(childRec);
        }
        entry.colorFilter = asColorFilterBase(child.colorFilter());
        if (SkBlender* b = child.blender()) {
            entry.blender = static_cast<const SkBlenderBase*>(b)->makeContext();
        }
        fEntries.push_back(std::move(entry));
    }
}

RuntimeChildren::~RuntimeChildren() = default;

void RuntimeChildren::shade(int child, const float* xs, const float* ys, float* rgba) {
    PointShaderContext* shader = fEntries[child].shader.get();
    if (!shader) {
        std::memset(rgba, 0, sizeof(float) * 4 * kLanes);
        return;
    }
    shader->shadePoints(xs, ys, kLanes, fSpan);
    fromSpan(fSpan, rgba);
}

void RuntimeChildren::filter(int child, float* rgba) {
    if (const SkColorFilterBase* filter = fEntries[child].colorFilter) {
        toSpan(rgba, fSpan);
        filter->filterSpan(fSpan, kLanes);
        fromSpan(fSpan, rgba);
    }
}

void RuntimeChildren::blend(int child, const float* src, const float* dst, float* rgba) {
    toSpan(src, fSource);
    toSpan(dst, fSpan);
    if (BlenderContext* blender = fEntries[child].blender.get()) {
        blender->blendSpan(fSource, fSpan, kLanes);
    } else {
        blendSpan(SkBlendMode::kSrcOver, fSource, fSpan, kLanes);
    }
    fromSpan(fSpan, rgba);
}

} // namespace skc
