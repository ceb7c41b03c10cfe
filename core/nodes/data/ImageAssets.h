#pragma once

#include "core/values/Num.h"

#include <optional>

struct AssetId;
class ImageAsset;

namespace orrery {

// The image asset that an asset reference names: that of its asset node or, for an image folder asset,
// the image asset of the folder's current entry; null when there is none. (Implemented with the assets.)
ImageAsset* resolveImageAsset(const AssetId& id);

// The pixel size of the asset's poster image; none when the asset holds no pictures or has no poster.
std::optional<num2<int>> posterImageSize(const ImageAsset& asset);

} // namespace orrery
