#include "core/scene/assets/AssetManager.h"

#include "core/scene/assets/LRUCache.h"
#include "tests/core/scene/assets/TestAssets.h"

#include <gtest/gtest.h>

#include <vector>

using orrery::test::TestAsset;
using orrery::test::TestProvider;

namespace {

struct Added {
    AssetManager manager;
    TestAsset* add(const std::string& uri, bool* destroyed = nullptr) {
        auto asset = std::make_unique<TestAsset>(uri, [destroyed] {
            if (destroyed)
                *destroyed = true;
        });
        TestAsset* raw = asset.get();
        manager.addAsset(std::move(asset));
        return raw;
    }
    std::vector<AssetBase*> visited() {
        std::vector<AssetBase*> all;
        manager.visitAllAssets([&](AssetBase* asset) { all.push_back(asset); });
        return all;
    }
};

TEST(AssetManager, FreshManagerHoldsNothingAndBoundsThePictureCache) {
    imageCache.setSize(3072ull << 20);
    AssetManager manager;
    EXPECT_EQ(manager.getAsset("asset#1"), nullptr);
    EXPECT_EQ(manager.assetForURI("file.png"), nullptr);
    EXPECT_EQ(imageCache.Limit(), 512ull << 20);
    manager.setImageCacheSize(3072);
    EXPECT_EQ(imageCache.Limit(), 3072ull << 20);
}

TEST(AssetManager, AddedAssetsAreStoredAndFoundByUri) {
    Added a;
    TestAsset* anonymous = a.add("");
    EXPECT_EQ(a.visited(), std::vector<AssetBase*>{anonymous});
    EXPECT_EQ(a.manager.assetForURI(""), nullptr);
    // Data loads in the background unless that is turned off.
    EXPECT_EQ(anonymous->reloadedWith, true);
    a.manager.setAsyncEnabled(false);
    EXPECT_EQ(a.add("x")->reloadedWith, false);

    TestAsset* first = a.add("same");
    TestAsset* second = a.add("same");
    EXPECT_EQ(a.manager.assetForURI("same"), second);
    // Removing either one removes the entry.
    a.manager.removeAsset(first);
    EXPECT_EQ(a.manager.assetForURI("same"), nullptr);
    EXPECT_EQ(a.visited().size(), 3u);
}

TEST(AssetManager, UriIndexNeverNamesARemovedAsset) {
    Added a;
    bool destroyed = false;
    TestAsset* asset = a.add("old.csv", &destroyed);
    asset->uri = "new.csv";
    a.manager.registerAsset(asset);
    EXPECT_EQ(a.manager.assetForURI("old.csv"), asset);
    EXPECT_EQ(a.manager.assetForURI("new.csv"), asset);

    // Another asset that took the old name keeps it.
    TestAsset* other = a.add("other.csv");
    other->uri = "old.csv";
    a.manager.registerAsset(other);

    a.manager.removeAsset(asset);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(a.manager.assetForURI("new.csv"), nullptr);
    EXPECT_EQ(a.manager.assetForURI("old.csv"), other);
    EXPECT_EQ(a.manager.assetForURI("other.csv"), other);
}

TEST(AssetManager, BindingsPairOneNodeWithOneAsset) {
    Added a;
    TestAsset* asset = a.add("a.csv");
    a.manager.bindNode(asset, "");
    a.manager.bindNode(nullptr, "asset#1");
    EXPECT_EQ(a.manager.getNodeId(asset), "");
    EXPECT_EQ(a.manager.getAsset("asset#1"), nullptr);

    // An asset added but never bound is not found by node id.
    EXPECT_FALSE(a.manager.assetExists("asset#1"));
    a.manager.bindNode(asset, "asset#1");
    EXPECT_EQ(a.manager.getAsset("asset#1"), asset);
    EXPECT_EQ(a.manager.getNodeId(asset), "asset#1");

    // Binding again moves the binding: the earlier node id no longer names the asset.
    a.manager.bindNode(asset, "asset#2");
    EXPECT_EQ(a.manager.getAsset("asset#1"), nullptr);
    TestAsset* other = a.add("b.csv");
    a.manager.bindNode(other, "asset#2");
    EXPECT_EQ(a.manager.getNodeId(asset), "");
    EXPECT_EQ(a.manager.getAsset("asset#2"), other);

    a.manager.unbindNode("asset#2");
    EXPECT_EQ(a.manager.getAsset("asset#2"), nullptr);
    EXPECT_EQ(a.manager.getNodeId(other), "");
    a.manager.bindNode(other, "asset#3");
    a.manager.unbindAsset(other);
    EXPECT_EQ(a.manager.getAsset("asset#3"), nullptr);
}

TEST(AssetManager, RemovingByNodeIdDestroysTheBoundAsset) {
    Added a;
    bool destroyed = false;
    TestAsset* asset = a.add("a.csv", &destroyed);
    a.manager.removeAsset("asset#1");
    EXPECT_FALSE(destroyed);

    a.manager.bindNode(asset, "asset#1");
    a.manager.removeAsset("asset#1");
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(a.manager.getAsset("asset#1"), nullptr);
    EXPECT_FALSE(a.manager.assetExists("asset#1"));
    EXPECT_EQ(a.manager.assetForURI("a.csv"), nullptr);
    EXPECT_TRUE(a.visited().empty());
}

TEST(AssetManager, ReplacementTakesTheOldBinding) {
    Added a;
    bool destroyed = false;
    TestAsset* bound = a.add("a.csv", &destroyed);
    a.manager.bindNode(bound, "asset#1");
    auto replacement = std::make_unique<TestAsset>("b.csv");
    TestAsset* added = replacement.get();
    a.manager.replaceAsset(bound, std::move(replacement));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(a.manager.getAsset("asset#1"), added);
    EXPECT_EQ(a.manager.assetForURI("b.csv"), added);
    EXPECT_EQ(added->reloadedWith, true);

    TestAsset* unbound = a.add("c.csv");
    auto another = std::make_unique<TestAsset>("d.csv");
    TestAsset* anotherAdded = another.get();
    a.manager.replaceAsset(unbound, std::move(another));
    EXPECT_EQ(a.manager.getNodeId(anotherAdded), "");
    EXPECT_EQ(a.visited().size(), 2u);
}

TEST(AssetManager, ProvidersBuildAssetsFromRecords) {
    AssetManager manager;
    EXPECT_EQ(manager.loadAsset("test", {{"uri", "a.csv"}}, nullptr), nullptr);
    manager.addProvider(std::make_unique<TestProvider>());
    EXPECT_EQ(manager.loadAsset("file", {{"uri", "a.csv"}}, nullptr), nullptr);
    EXPECT_EQ(manager.loadAsset("test", {{"uri", 3}}, nullptr), nullptr);

    AssetBase* loaded = manager.loadAsset("test", {{"uri", "a.csv"}}, nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(manager.assetForURI("a.csv"), loaded);
    EXPECT_EQ(manager.getNodeId(loaded), "");
    EXPECT_EQ(loaded->save(nullptr).second, (nlohmann::json{{"uri", "a.csv"}}));

    // Clearing keeps the providers and the background switch.
    manager.bindNode(loaded, "asset#1");
    manager.setAsyncEnabled(false);
    manager.clear();
    EXPECT_EQ(manager.getAsset("asset#1"), nullptr);
    EXPECT_EQ(manager.assetForURI("a.csv"), nullptr);
    auto* again = dynamic_cast<TestAsset*>(manager.loadAsset("test", {{"uri", "b.csv"}}, nullptr));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->reloadedWith, false);
}

} // namespace
