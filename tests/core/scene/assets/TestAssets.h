#pragma once

#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/AssetProvider.h"
#include "core/scene/assets/ImageAsset.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace orrery::test {

// An asset as the application's kinds keep the manager's contract: a URI that may change, the
// record it saves, and what the manager asked of it.
class TestAsset : public AssetBase {
public:
    explicit TestAsset(std::string uri = {}, std::function<void()> destroyed = {})
        : uri(std::move(uri)), destroyed(std::move(destroyed)) {}
    ~TestAsset() override {
        if (destroyed)
            destroyed();
    }
    Type getType() const override { return Csv; }
    AssetData* getData() override { return nullptr; }
    std::pair<std::string, nlohmann::json> save(const INamedPathHelper*) const override {
        return {"test", {{"uri", uri}}};
    }
    std::string getSource() const override { return uri; }
    std::string getURI() const override { return uri; }
    bool reloadData(bool async) override {
        reloadedWith = async;
        return true;
    }

    std::string uri;
    std::optional<bool> reloadedWith;
    std::function<void()> destroyed;
};

// Builds TestAssets from records of the type "test" that hold a string "uri".
class TestProvider : public AssetProvider {
public:
    std::unique_ptr<AssetBase> fromJSON(const std::string& type, const nlohmann::json& data,
                                        const INamedPathHelper*) override {
        if (type != "test" || !data.is_object() || !data.contains("uri") || !data["uri"].is_string())
            return nullptr;
        return std::make_unique<TestAsset>(data["uri"].get<std::string>());
    }
};

// An image asset with its owner's view of the frames, poster, rate and readers.
class TestImageAsset : public ImageAsset {
public:
    using ImageAsset::fps;
    using ImageAsset::frames;
    using ImageAsset::lookAhead;
    using ImageAsset::pendingDecodes;
    using ImageAsset::poster;
    using ImageAsset::videoLoader;
    using ImageAsset::workerLoaders;
};

// An image file asset as the manager holds it; it notes whether its background decoding was
// already stopped when it is destroyed.
class TestImageFileAsset : public AssetBase, public TestImageAsset {
public:
    explicit TestImageFileAsset(std::function<void(bool stopped)> destroyed)
        : destroyed(std::move(destroyed)) {}
    ~TestImageFileAsset() override { destroyed(pendingDecodes.empty()); }
    Type getType() const override { return ImageSequence; }
    AssetData* getData() override { return this; }
    std::pair<std::string, nlohmann::json> save(const INamedPathHelper*) const override { return {}; }
    std::string getSource() const override { return {}; }

    std::function<void(bool)> destroyed;
};

} // namespace orrery::test
