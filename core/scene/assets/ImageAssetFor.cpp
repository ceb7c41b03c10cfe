// The lookups declared with the image interface of node code, built here where the assets are known.

#include "core/nodes/AssetNode.h"
#include "core/nodes/data/ImageAssets.h"
#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/ImageAsset.h"
#include "core/values/AssetId.h"

namespace orrery {

ImageAsset* resolveImageAsset(const AssetId& id) {
    const auto* node = dynamic_cast<const AssetNode*>(id.node);
    AssetBase* asset = node ? node->asset() : nullptr;
    AssetData* data = asset ? asset->getData() : nullptr;
    if (auto* image = dynamic_cast<ImageAsset*>(data))
        return image;
    if (auto* folder = dynamic_cast<ImageFolderAsset*>(data))
        return folder->getAsset();
    return nullptr;
}

std::optional<num2<int>> posterImageSize(const ImageAsset& asset) {
    if (asset.getImageCount() == 0)
        return std::nullopt;
    const std::optional<SkBitmap> poster = asset.getPosterImage();
    if (!poster)
        return std::nullopt;
    return num2<int>{poster->width(), poster->height()};
}

} // namespace orrery
