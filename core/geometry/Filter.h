#pragma once

#include "include/core/SkMatrix.h"
#include "include/core/SkRefCnt.h"

#include <functional>

class SkColorFilter;
class SkImageFilter;
class SkMaskFilter;
class SkShader;
class IShaderRenderInfo;

// One layer of paint filters of a mesh.
class Filter {
public:
    Filter();
    Filter(const Filter& other);
    Filter(Filter&& other) noexcept;
    Filter& operator=(const Filter& other);
    Filter& operator=(Filter&& other) noexcept;
    ~Filter();

    // Filter layers never compare equal: a consumer must always take a new one.
    bool operator==(const Filter&) const { return false; }

    sk_sp<SkImageFilter> imageFilter;
    sk_sp<SkColorFilter> colorFilter;
    sk_sp<SkMaskFilter> maskFilter;
    sk_sp<SkShader> shader;
    SkMatrix matrix;
    std::function<SkMatrix(const Filter&, const IShaderRenderInfo&)> localMatrix;
};
