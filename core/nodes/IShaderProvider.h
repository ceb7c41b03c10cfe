#pragma once

#include "include/core/SkRefCnt.h"

#include <cstdint>
#include <string>

class SkRuntimeEffect;

namespace orrery {

// The scene's source of the compiled shader programs that some node types draw with. The application
// implements it and the scene owns it; node classes hold it by plain pointer.
class IShaderProvider {
public:
    // 0 Perlin noise, 1 simplex noise, 2 cellular noise.
    enum ShaderType : int32_t { PerlinNoise = 0, SimplexNoise = 1, CellularNoise = 2 };

    virtual ~IShaderProvider() = default;
    // Null when the program is not available.
    virtual sk_sp<SkRuntimeEffect> getShader(ShaderType type) = 0;
    // Nodes of this type depend on the provider's programs, and are marked dirty when one changes.
    virtual void registerNodeTypeDependency(const std::string& type) = 0;
};

} // namespace orrery
