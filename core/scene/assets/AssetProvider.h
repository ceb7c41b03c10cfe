#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

class AssetBase;
class INamedPathHelper;

// Builds assets from the records stored in scene files; the application registers its providers
// with the asset manager.
class AssetProvider {
public:
    // An empty pointer when the type name or the record is not this provider's.
    virtual std::unique_ptr<AssetBase> fromJSON(const std::string& type, const nlohmann::json& data,
                                                const INamedPathHelper* paths) = 0;
    virtual ~AssetProvider() = default;
};
