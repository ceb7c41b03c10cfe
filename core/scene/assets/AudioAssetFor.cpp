// The lookup declared with the audio interface of node code, built here where the assets are known.

#include "core/nodes/AssetNode.h"
#include "core/nodes/data/AudioSource.h"
#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/AudioAsset.h"
#include "core/scene/assets/AudioFolderAsset.h"
#include "core/values/AssetId.h"

namespace orrery {

AudioSource* audioAssetFor(const AssetId& id) {
    const auto* node = dynamic_cast<const AssetNode*>(id.node);
    AssetBase* asset = node ? node->asset() : nullptr;
    AssetData* data = asset ? asset->getData() : nullptr;
    if (auto* audio = dynamic_cast<AudioAsset*>(data))
        return audio;
    if (auto* folder = dynamic_cast<AudioFolderAsset*>(data)) {
        folder->setFileKey(id.item);
        return folder->selectedAudio();
    }
    return nullptr;
}

} // namespace orrery
