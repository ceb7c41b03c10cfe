#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace orrery {

// The layouts of written scene files, chosen by the preference "jsonFormat".
enum class SceneFileLayout : int { Pretty = 0, Compact = 1, OneLine = 2 };

// The document as the text of a scene file in the layout: indented by four spaces (Pretty, also for
// values without a meaning), indented by one space with every innermost group on one line (Compact), or
// on one line (OneLine); characters beyond ASCII are written as UTF-8, and a line break ends the text.
// Throws the JSON library's type error for text that is not UTF-8.
std::string sceneFileText(const nlohmann::json& document, int layout);

} // namespace orrery
