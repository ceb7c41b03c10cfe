#include "core/scene/assets/AssetManager.h"

#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/AssetProvider.h"
#include "core/scene/assets/ImageAsset.h"
#include "core/scene/assets/LRUCache.h"

#include <nlohmann/json.hpp>

AssetManager::AssetManager() {
    setImageCacheSize(512);
}

AssetManager::~AssetManager() {
    // Background decoding may still be running for image assets: stop all of it before any asset goes.
    for (const auto& [address, asset] : assets) {
        if (auto* image = dynamic_cast<ImageAsset*>(address))
            image->shutdown();
    }
}

void AssetManager::setImageCacheSize(size_t megabytes) {
    imageCache.setSize(uint64_t(megabytes) * 1048576);
}

void AssetManager::visitAllAssets(const std::function<void(AssetBase*)>& visitor) {
    for (const auto& [address, asset] : assets)
        visitor(address);
}

void AssetManager::addProvider(std::unique_ptr<AssetProvider> provider) {
    providers.push_back(std::move(provider));
}

AssetBase* AssetManager::loadAsset(const std::string& type, const nlohmann::json& data,
                                   const INamedPathHelper* paths) {
    for (const auto& provider : providers) {
        if (std::unique_ptr<AssetBase> asset = provider->fromJSON(type, data, paths)) {
            AssetBase* added = asset.get();
            addAsset(std::move(asset));
            return added;
        }
    }
    return nullptr;
}

void AssetManager::addAsset(std::unique_ptr<AssetBase> asset) {
    AssetBase* address = asset.get();
    registerAsset(address);
    assets.emplace(address, std::move(asset));
    address->reloadData(asyncEnabled);
}

void AssetManager::registerAsset(AssetBase* asset) {
    const std::string uri = asset->getURI();
    if (uri.empty())
        return;
    unmapUri(uri);
    assetsByUri[uri] = asset;
    urisByAsset[asset].insert(uri);
}

void AssetManager::unmapUri(const std::string& uri) {
    const auto entry = assetsByUri.find(uri);
    if (entry == assetsByUri.end())
        return;
    const auto uris = urisByAsset.find(entry->second);
    if (uris != urisByAsset.end()) {
        uris->second.erase(uri);
        if (uris->second.empty())
            urisByAsset.erase(uris);
    }
    assetsByUri.erase(entry);
}

void AssetManager::deregisterAsset(AssetBase* asset) {
    unbindAsset(asset);
    unmapUri(asset->getURI());
    const auto uris = urisByAsset.find(asset);
    if (uris == urisByAsset.end())
        return;
    for (const std::string& uri : uris->second)
        assetsByUri.erase(uri);
    urisByAsset.erase(uris);
}

void AssetManager::removeAsset(AssetBase* asset) {
    if (!asset)
        return;
    deregisterAsset(asset);
    assets.erase(asset);
}

void AssetManager::removeAsset(const std::string& nodeId) {
    removeAsset(getAsset(nodeId));
}

void AssetManager::replaceAsset(AssetBase* oldAsset, std::unique_ptr<AssetBase> replacement) {
    const std::string nodeId = getNodeId(oldAsset);
    removeAsset(oldAsset);
    AssetBase* added = replacement.get();
    addAsset(std::move(replacement));
    bindNode(added, nodeId);
}

void AssetManager::clear() {
    while (!assets.empty())
        removeAsset(assets.begin()->first);
    assetsByNodeId.clear();
    nodeIdsByAsset.clear();
}

AssetBase* AssetManager::getAsset(const std::string& nodeId) const {
    const auto entry = assetsByNodeId.find(nodeId);
    return entry == assetsByNodeId.end() ? nullptr : entry->second;
}

bool AssetManager::assetExists(const std::string& nodeId) const {
    return getAsset(nodeId) != nullptr;
}

std::string AssetManager::getNodeId(AssetBase* asset) const {
    const auto entry = nodeIdsByAsset.find(asset);
    return entry == nodeIdsByAsset.end() ? std::string() : entry->second;
}

AssetBase* AssetManager::assetForURI(const std::string& uri) const {
    const auto entry = assetsByUri.find(uri);
    return entry == assetsByUri.end() ? nullptr : entry->second;
}

void AssetManager::bindNode(AssetBase* asset, const std::string& nodeId) {
    if (!asset || nodeId.empty())
        return;
    unbindAsset(asset);
    unbindNode(nodeId);
    nodeIdsByAsset[asset] = nodeId;
    assetsByNodeId[nodeId] = asset;
}

void AssetManager::unbindAsset(AssetBase* asset) {
    const auto entry = nodeIdsByAsset.find(asset);
    if (entry == nodeIdsByAsset.end())
        return;
    assetsByNodeId.erase(entry->second);
    nodeIdsByAsset.erase(entry);
}

void AssetManager::unbindNode(const std::string& nodeId) {
    const auto entry = assetsByNodeId.find(nodeId);
    if (entry == assetsByNodeId.end())
        return;
    nodeIdsByAsset.erase(entry->second);
    assetsByNodeId.erase(entry);
}
