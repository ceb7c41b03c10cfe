#pragma once

#include "core/scene/s11n/Attribute.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

namespace s11n {

// The scene file's record of one node: its id and type, the origin of an alias, the attributes that
// have something to save, its context filters and its time offset against its parent.
struct Node {
    nlohmann::json encode() const;
    // Not an object: a default record. Lets through the type errors of its attribute records.
    static Node decode(const nlohmann::json& json);

    std::string nodeId;
    std::string nodeType;
    // The id of the node this one is an alias of.
    std::optional<std::string> alias;
    std::map<std::string, Attribute> attributes;
    std::unordered_set<int32_t> contextFilter;
    double hierarchyOffset = 0.0;
};

} // namespace s11n
