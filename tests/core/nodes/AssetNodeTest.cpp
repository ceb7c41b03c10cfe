#include "core/nodes/AssetNode.h"
#include "core/scene/assets/AssetBase.h"
#include "core/values/AssetId.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using orrery::test::NodeGraphTest;

class NamedAsset : public AssetBase {
public:
    explicit NamedAsset(std::string name) : name_(std::move(name)) {}
    Type getType() const override { return Text; }
    AssetData* getData() override { return nullptr; }
    std::pair<std::string, nlohmann::json> save(const INamedPathHelper*) const override { return {}; }
    std::string getSource() const override { return name_; }

private:
    std::string name_;
};

// Reads the source of the asset its "in" refers to, through the asset node.
class AssetReader : public ElementNode {
public:
    void setup() override { setNodeOutput("out", &AssetReader::calcOut); }

    void calcOut(Var& out, InputManager& manager) {
        const auto id = manager.value<AssetId>(getActiveAttribute("in"));
        const auto* node = dynamic_cast<AssetNode*>(id.node);
        out.set_value(node && node->asset() ? node->asset()->getSource() : std::string("none"));
    }
};

class AssetNodeTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        NodeDefinition* definition = registry.definition("element")->createInherited("assetReader");
        definition->addAttribute("in", "assetId");
        definition->addAttribute("out", "string");
        definition->getAttribute("out")->addTriggers({"in"});
        definition->setCreator([] { return std::make_unique<AssetReader>(); });
        registry.registerDefinitions(definition);
    }
};

TEST_F(AssetNodeTest, ReadersFindTheBoundAssetThroughTheNode) {
    NamedAsset first("first.csv");
    NamedAsset second("second.csv");
    auto* node = add<AssetNode>("asset");
    auto* reader = add("assetReader");
    connect(node, "out", reader, "in");
    EXPECT_EQ(reader->getAttr("out").as<std::string>(), "none");

    node->updateAsset(&first);
    EXPECT_EQ(node->getAttr("out").as<AssetId>(), (AssetId{node, ""}));
    EXPECT_EQ(reader->getAttr("out").as<std::string>(), "first.csv");
    node->updateAsset(&second);
    EXPECT_EQ(node->getAttr("out").as<AssetId>(), (AssetId{node, ""}));
    EXPECT_EQ(reader->getAttr("out").as<std::string>(), "second.csv");

    const std::unique_ptr<NodeBase> removed = graph.takeNode(node->getId());
    EXPECT_EQ(node->asset(), nullptr);
}

} // namespace
