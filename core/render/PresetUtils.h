#pragma once

#include "core/render/UploadPreset.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace orrery::PresetUtils {

// The presets of an upload presets document ({"presets": [...]}), in order, or the two built-in
// presets with new identifiers when it holds none. Type errors of the JSON library propagate.
std::vector<UploadPreset> getUploadPresets(nlohmann::json& document);

// The first preset with exactly this identifier; nothing for an empty one.
std::optional<UploadPreset> getUploadPreset(std::vector<UploadPreset> const& presets,
                                            std::string const& uuid);

} // namespace orrery::PresetUtils
