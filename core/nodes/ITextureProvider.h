#pragma once

#include <cstdint>
#include <string>

class Shader;

namespace orrery {

// The scene's source of built-in textures. The application implements it and the scene owns it; node
// classes hold it by plain pointer.
class ITextureProvider {
public:
    enum TextureType : int32_t { BlueNoise = 0, WhiteNoise = 1 };

    virtual ~ITextureProvider() = default;
    // The texture as a shader layer, sampled for the given pixel size.
    virtual Shader getTexture(TextureType type, double size) = 0;
    // Records a node type among those that use the provider's textures.
    virtual void registerNodeTypeDependency(const std::string& type) = 0;
};

} // namespace orrery
