#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"
#include "src/pipeline/ColorSpan.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace skc {

// What a shader needs to know about the draw it colours.
struct ShaderContextRec {
    SkMatrix ctm;         // local-to-device of the draw (the shader's own local matrix comes on top)
    float paintAlpha = 1; // the paint's alpha, which the shader applies to its output
    // The paint's colour; alpha-only images take their red, green and blue from it.
    SkColor4f paintColor = SkColors::kBlack;
};

// A linear or radial gradient as vector formats describe it.
struct GradientInfo {
    enum class Kind { kLinear, kRadial };
    Kind kind = Kind::kLinear;
    // Linear: start and end; radial: the centre (twice).
    SkPoint points[2];
    float radius = 0;
    // Unpremultiplied stops; no positions means evenly spaced.
    std::vector<SkColor4f> colors;
    std::vector<float> positions;
    SkTileMode tileMode = SkTileMode::kClamp;
    uint32_t flags = 0;
    SkMatrix localMatrix;
};

// Produces the colours of one draw; made per draw (and per thread band), so it may cache state.
class ShaderContext {
public:
    virtual ~ShaderContext() = default;
    // Contexts come and go with every draw: their memory is kept in a small per-thread cache rather
    // than returned to the heap.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);
    static void* operator new(size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* p, size_t, std::align_val_t alignment) {
        ::operator delete(p, alignment);
    }

    // Premultiplied colours of count pixels from (x, y), sampled at pixel centres (x + 0.5, y + 0.5).
    virtual void shadeSpan(int x, int y, int count, ColorSpan& out) = 0;
    // The same colours as premultiplied 8888 pixels for the 8-bit pipeline, red in the lowest byte when
    // redFirst (else blue), when the context has a direct way to them; false (nothing written) makes
    // the caller pack shadeSpan's colours instead.
    virtual bool shadeRow8888(int x, int y, int count, bool redFirst, uint32_t* out) {
        (void)x, (void)y, (void)count, (void)redFirst, (void)out;
        return false;
    }
};

// Colours of a shader at any points (count <= kMaxSpan) of the space it is placed in, before its
// own local matrix, and without the paint's alpha: how runtime effects sample their child shaders.
// Made per thread, like ShaderContext.
class PointShaderContext {
public:
    virtual ~PointShaderContext() = default;
    virtual void shadePoints(const float* xs, const float* ys, int count, ColorSpan& out) = 0;
};

} // namespace skc

// Every concrete shader derives from this; the canvas reaches the context through asShaderBase().
class SkShaderBase : public SkShader {
public:
    // Null when the shader draws nothing (non-invertible matrix, empty image...).
    virtual std::unique_ptr<skc::ShaderContext> makeContext(const skc::ShaderContextRec& rec) const = 0;
    // rec.ctm maps the points' space to the device (it picks image levels); rec.paintAlpha is not
    // applied. Null when the shader draws nothing: the points are transparent.
    virtual std::unique_ptr<skc::PointShaderContext>
    makePointContext(const skc::ShaderContextRec& rec) const = 0;
    // Rough work per pixel relative to a plain colour, for deciding when to split a draw into bands.
    virtual int pixelCost() const { return 4; }
    // True when every colour the shader produces has alpha 1 (lets the canvas skip loading dst).
    virtual bool isOpaque() const { return false; }
    // Describes a linear or radial gradient; false for every other shader.
    virtual bool asGradient(skc::GradientInfo*) const { return false; }
};

inline const SkShaderBase* asShaderBase(const SkShader* shader) {
    return static_cast<const SkShaderBase*>(shader);
}
