#pragma once

#include "include/core/SkMatrix.h"
#include "include/core/SkRefCnt.h"
#include "core/values/Num.h"

#include <cstdint>
#include <functional>

class SkShader;
class IShaderRenderInfo;

// One shader layer of a fill or stroke.
class Shader {
public:
    Shader();
    Shader(const Shader& other);
    Shader(Shader&& other) noexcept;
    Shader& operator=(const Shader& other);
    Shader& operator=(Shader&& other) noexcept;
    ~Shader();

    // Shader layers never compare equal, not even with themselves: a consumer
    // must always take a new one.
    bool operator==(const Shader&) const { return false; }

    double alpha = 1.0;
    bool fitToFrame = false;
    // Set to 1 by every constructor and carried by copies; nothing in the engine
    // reads it.
    int32_t reserved = 1;
    num2<int> resolution{};
    int32_t blendMode = 3;
    sk_sp<SkShader> shader;
    SkMatrix matrix;
    std::function<SkMatrix(const Shader&, const IShaderRenderInfo&)> localMatrix;
    std::function<void(Shader&, const IShaderRenderInfo&)> refresh;
};
