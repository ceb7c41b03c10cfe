#include "core/util/JsonFile.h"

#include "core/util/FileText.h"

#include <nlohmann/json.hpp>

namespace orrery {

nlohmann::json jsonFromFile(const std::string& path) {
    const std::optional<std::string> text = textFromFile(path);
    if (!text)
        return nullptr;
    return nlohmann::json::parse(*text, nullptr, false, false);
}

} // namespace orrery
