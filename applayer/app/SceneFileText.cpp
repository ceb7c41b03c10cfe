#include "applayer/app/SceneFileText.h"

#include "applayer/app/JsonLineCompactor.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace orrery {

std::string sceneFileText(const nlohmann::json& document, int layout) {
    switch (static_cast<SceneFileLayout>(layout)) {
    case SceneFileLayout::OneLine:
        return document.dump(-1, ' ', false) + "\n";
    case SceneFileLayout::Compact: {
        std::istringstream dumped(document.dump(1, ' ', false));
        std::ostringstream out;
        JsonLineCompactor compactor;
        for (std::string line; std::getline(dumped, line);)
            JsonLineCompactor::writeLines(out, compactor.addLine(std::move(line)));
        JsonLineCompactor::writeLines(out, compactor.finish());
        return out.str();
    }
    case SceneFileLayout::Pretty:
    default:
        return document.dump(4, ' ', false) + "\n";
    }
}

} // namespace orrery
