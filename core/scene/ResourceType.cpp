#include "core/scene/ResourceType.h"

#include "core/util/StringSplit.h"

#include <spdlog/spdlog.h>

ResourceType::ResourceType(const std::string& text) {
    const std::vector<std::string> parts = splitOnDelimiter(text, ".");
    if (parts.size() < 2) {
        spdlog::debug("Invalid resource type, format should be [orrery.datatype.optionalaction]: {}", text);
        return;
    }
    dataType = parts[1];
    if (parts.size() >= 3)
        action = parts[2];
}
