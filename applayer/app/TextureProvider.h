#pragma once

#include "core/geometry/Shader.h"
#include "core/nodes/ITextureProvider.h"
#include "include/core/SkBitmap.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Api;

namespace orrery {

// The noise textures among the application's assets ("texture:" resources), decoded once and handed out
// as repeating shader layers: sampled by nearest pixel for sizes above 3, bicubically below 4, the
// sampling changing only when a request crosses between the two.
class TextureProvider : public ITextureProvider {
public:
    explicit TextureProvider(Api* api);
    ~TextureProvider() override;

    Shader getTexture(TextureType type, double size) override;
    // Decodes the texture when it is not yet and makes its shader layer with the current sampling; a
    // layer without a skia shader when the file is missing or cannot be decoded.
    Shader loadTextureFromDisk(TextureType type);
    void registerNodeTypeDependency(const std::string& nodeType) override;

private:
    static std::string getTextureType(TextureType type);
    bool decode(TextureType type, SkBitmap& bitmap) const;

    std::unordered_map<TextureType, SkBitmap> bitmaps_;
    double size_ = -1.0;
    std::vector<Shader> shaders_;
    std::unordered_set<std::string> nodeTypes_;
    Api* api_;
};

} // namespace orrery
