#include "programs/cli/commands/AssetSwaps.h"

#include "api/Api.h"
#include "core/scene/Scene.h"
#include "core/scene/assets/AssetManager.h"

#include <spdlog/spdlog.h>

namespace commands {

void applyAssetSwaps(Api* api, const std::vector<std::string>& swaps) {
    AssetManager* assets = api->scene()->assetManager();
    // The parser accepts pairs only; a stray last id is never read past the list.
    for (size_t i = 0; i + 1 < swaps.size(); i += 2) {
        const std::string& id = swaps[i];
        if (!assets->getAsset(id)) {
            spdlog::error(
                "Could not find Asset: {}, get the Asset Id by enabling Developer Mode and right clicking on "
                "an Asset.",
                id);
        }
    }
}

} // namespace commands
