#include "applayer/app/TextureProvider.h"

#include "include/core/SkData.h"
#include "include/core/SkImageGenerator.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"

#include <QFileInfo>
#include <QString>

#include <spdlog/spdlog.h>

namespace orrery {

TextureProvider::TextureProvider(Api* api) : shaders_(2), api_(api) {}

TextureProvider::~TextureProvider() = default;

std::string TextureProvider::getTextureType(TextureType type) {
    switch (type) {
    case BlueNoise:
        return "texture:blueNoise.png";
    case WhiteNoise:
        return "texture:whiteNoise.png";
    }
    return {};
}

Shader TextureProvider::getTexture(TextureType type, double size) {
    if (size_ == -1.0)
        size_ = size;
    const bool reload = size != size_ && ((size > 3.0 && size_ < 4.0) || (size < 4.0 && size_ > 3.0));
    if (reload)
        size_ = size;
    const bool known = type >= 0 && static_cast<size_t>(type) < shaders_.size();
    if (!known || !shaders_[type].shader || reload)
        return loadTextureFromDisk(type);
    return shaders_[type];
}

bool TextureProvider::decode(TextureType type, SkBitmap& bitmap) const {
    const QFileInfo file(QString::fromStdString(getTextureType(type)));
    const std::string path = file.absoluteFilePath().toStdString();
    if (!file.exists()) {
        spdlog::debug("Resource \"{}\" not found.\n", path);
        return false;
    }
    std::unique_ptr<SkImageGenerator> generator =
        SkImageGenerator::MakeFromEncoded(SkData::MakeFromFileName(path.c_str()));
    if (!generator)
        return false;
    const SkImageInfo& info = generator->getInfo();
    SkBitmap decoded;
    if (!decoded.tryAllocPixels(info, info.minRowBytes()) ||
        !generator->getPixels(info, decoded.getPixels(), decoded.rowBytes()))
        return false;
    bitmap = std::move(decoded);
    return true;
}

Shader TextureProvider::loadTextureFromDisk(TextureType type) {
    Shader texture;
    SkBitmap& bitmap = bitmaps_[type];
    if (bitmap.drawsNothing() && !decode(type, bitmap))
        return texture;
    const SkSamplingOptions sampling(size_ > 3.0 ? kNone_SkFilterQuality : kHigh_SkFilterQuality,
                                     SkSamplingOptions::kMedium_asMipmapLinear);
    texture.shader = bitmap.makeShader(SkTileMode::kRepeat, SkTileMode::kRepeat, sampling);
    texture.resolution = {bitmap.height(), bitmap.width()};
    shaders_[type] = std::move(texture);
    return shaders_[type];
}

void TextureProvider::registerNodeTypeDependency(const std::string& nodeType) {
    nodeTypes_.insert(nodeType);
}

} // namespace orrery
