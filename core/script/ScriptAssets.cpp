#include "core/script/ScriptAssets.h"

#include "core/nodes/AssetNode.h"
#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/CsvAsset.h"
#include "core/scene/assets/TextAsset.h"

namespace orrery {
namespace {

template <typename T> T* assetData(const AssetId& id) {
    const auto* node = dynamic_cast<const AssetNode*>(id.node);
    AssetBase* asset = node ? node->asset() : nullptr;
    return asset ? dynamic_cast<T*>(asset->getData()) : nullptr;
}

} // namespace

CsvAsset* getCsvAsset(AssetId id) {
    return assetData<CsvAsset>(id);
}

TextAsset* getTextAsset(AssetId id) {
    return assetData<TextAsset>(id);
}

} // namespace orrery
