#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class AssetBase;
class AssetProvider;
class INamedPathHelper;

// The assets of one scene: it owns them, finds them by the id of the node that stands for each and
// by URI, and has the registered providers build them from stored records. It tells nobody about
// changes, and is used from the scene's thread only.
class AssetManager {
public:
    // Sets the shared picture cache to 512 MB.
    AssetManager();
    // Stops every image asset's background decoding before any asset is destroyed.
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    void setImageCacheSize(size_t megabytes);

    // In no particular order; the visitor must not add or remove assets.
    void visitAllAssets(const std::function<void(AssetBase*)>& visitor);

    void addProvider(std::unique_ptr<AssetProvider> provider);
    // The asset the first accepting provider builds, added (not bound); null when none accepts.
    AssetBase* loadAsset(const std::string& type, const nlohmann::json& data, const INamedPathHelper* paths);
    // Registers its URI, takes it and loads its data (in the background when that is enabled).
    void addAsset(std::unique_ptr<AssetBase> asset);
    // Maps the asset's current URI to it; called again after an asset's URI changed.
    void registerAsset(AssetBase* asset);

    void removeAsset(AssetBase* asset);
    void removeAsset(const std::string& nodeId);
    // The new asset takes the old one's node binding.
    void replaceAsset(AssetBase* oldAsset, std::unique_ptr<AssetBase> replacement);
    // Removes every asset; providers and the background switch stay.
    void clear();

    AssetBase* getAsset(const std::string& nodeId) const;
    bool assetExists(const std::string& nodeId) const;
    std::string getNodeId(AssetBase* asset) const;
    AssetBase* assetForURI(const std::string& uri) const;

    // A node id names at most one asset and an asset has at most one node id: earlier bindings of
    // either are dropped.
    void bindNode(AssetBase* asset, const std::string& nodeId);
    void unbindAsset(AssetBase* asset);
    void unbindNode(const std::string& nodeId);

    void setAsyncEnabled(bool enabled) { asyncEnabled = enabled; }

private:
    void deregisterAsset(AssetBase* asset);
    void unmapUri(const std::string& uri);

    // Declared so that the store goes first, then the providers, then the indexes.
    std::unordered_map<std::string, AssetBase*> assetsByUri;
    // Every URI under which an asset was registered: entries left by a URI that later changed go
    // with the asset, so the index never names a destroyed asset.
    std::unordered_map<AssetBase*, std::unordered_set<std::string>> urisByAsset;
    std::unordered_map<std::string, AssetBase*> assetsByNodeId;
    std::unordered_map<AssetBase*, std::string> nodeIdsByAsset;
    // Asked in the order they were added.
    std::vector<std::unique_ptr<AssetProvider>> providers;
    std::unordered_map<AssetBase*, std::unique_ptr<AssetBase>> assets;
    bool asyncEnabled = true;
};
