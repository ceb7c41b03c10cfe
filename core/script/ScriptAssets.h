#pragma once

#include "core/values/AssetId.h"

class CsvAsset;
class TextAsset;

namespace orrery {

// The table or text that an asset reference stands for, borrowed from the asset manager: null when the
// reference is to no asset node, its node has no asset bound, or the asset holds another kind of data.
CsvAsset* getCsvAsset(AssetId id);
TextAsset* getTextAsset(AssetId id);

} // namespace orrery
