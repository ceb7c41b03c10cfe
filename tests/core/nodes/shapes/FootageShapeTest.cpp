#include "core/nodes/shapes/FootageShape.h"
#include "core/nodes/AssetNode.h"
#include "core/values/AssetId.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"
#include "tests/core/scene/assets/TestAssets.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::ShapeGraphTest;

// A still picture of a given size, as the asset manager holds it.
class Still : public AssetBase, public orrery::test::TestImageAsset {
public:
    Still(int width, int height) {
        SkBitmap bitmap;
        bitmap.setInfo(SkImageInfo::MakeN32Premul(width, height));
        frames.push_back({bitmap, 0});
    }
    Type getType() const override { return Image; }
    AssetData* getData() override { return this; }
    std::pair<std::string, nlohmann::json> save(const INamedPathHelper*) const override { return {}; }
    std::string getSource() const override { return {}; }
};

class FootageShapeTest : public ShapeGraphTest {
protected:
    void SetUp() override {
        ShapeGraphTest::SetUp();
        NodeDefinition* shader = registry.definition("imageShader")->createInherited("testImageShader");
        shader->setCreator([] { return std::make_unique<ElementNode>(); });
        registry.registerDefinitions(shader);
        log.clear();
    }

    // A footage shape showing the asset through an image shader.
    NodeBase* footage(AssetBase& asset) {
        auto* assetNode = add<AssetNode>("asset");
        assetNode->updateAsset(&asset);
        shader = add("testImageShader");
        shader->setAttr("image", Var(AssetId{assetNode, ""}));
        NodeBase* node = add("footageShape");
        connect(shader, "id", node, "footageShader");
        return node;
    }

    static orrery::Rect box(NodeBase* node) {
        return node->getAttr("polyMesh").as<PolyMesh>().geometry()->boundingRect();
    }

    NodeBase* shader = nullptr;
};

TEST_F(FootageShapeTest, RectangleOfThePosterSizeLessTheMargin) {
    struct Case {
        int width;
        int height;
        num2<int> shrink;
        num2<double> topLeft;
        num2<double> size;
    };
    const Case cases[] = {
        {1920, 1080, {0, 0}, {-960, -540}, {1920, 1080}},
        {1920, 1080, {10, 20}, {-950, -520}, {1900, 1040}},
        {1001, 3, {0, 0}, {-500.5, -1.5}, {1001, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Still still(c.width, c.height);
        NodeBase* node = footage(still);
        node->setAttr("shrink", Var(c.shrink));
        EXPECT_EQ(node->getAttr("resolution").as<num2<int>>(), (num2<int>{c.width, c.height}));
        const orrery::Rect rect = box(node);
        EXPECT_EQ(rect.position, c.topLeft);
        EXPECT_EQ(rect.size, c.size);
    }
}

TEST_F(FootageShapeTest, ResolutionKeepsItsLastSizeWithoutFootage) {
    Still still(640, 480);
    NodeBase* node = footage(still);
    EXPECT_EQ(box(node).size, (num2<double>{640, 480}));
    graph.disconnectAttribute(node->getNodeAttribute("footageShader"));
    EXPECT_EQ(box(node).size, (num2<double>{640, 480}));

    // A shader of no asset leaves the size at its default.
    Still unused(10, 10);
    NodeBase* other = footage(unused);
    shader->setAttr("image", Var(AssetId{}));
    EXPECT_EQ(box(other).size, (num2<double>{0, 0}));
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(FootageShapeTest, TimeOffsetFollowsTheHierarchy) {
    Still still(4, 4);
    NodeBase* parent = add("folder");
    NodeBase* node = footage(still);
    graph.parentNode(node, parent);
    EXPECT_EQ(node->getAttr("timeOffset").as<double>(), 0.0);
    node->setHierarchyOffset(5);
    EXPECT_EQ(node->getAttr("timeOffset").as<double>(), 5.0);
    parent->setHierarchyOffset(2);
    EXPECT_EQ(node->getAttr("timeOffset").as<double>(), 7.0);
}

} // namespace
