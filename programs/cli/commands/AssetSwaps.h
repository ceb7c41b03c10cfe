#pragma once

#include <string>
#include <vector>

class Api;

namespace commands {

// Points assets of the loaded scene elsewhere, pair after pair of asset id and new path or URL, in memory
// only. A swap that cannot be made is logged and skipped.
void applyAssetSwaps(Api* api, const std::vector<std::string>& swaps);

} // namespace commands
