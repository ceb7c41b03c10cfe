#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace s11n {

// One asset of the scene: the node that stands for it, its provider's type name and whatever the asset
// wrote for itself.
struct Asset {
    nlohmann::json encode() const;
    static Asset decode(const nlohmann::json& json);

    std::string nodeId;
    std::string type;
    nlohmann::json data;
};

} // namespace s11n
