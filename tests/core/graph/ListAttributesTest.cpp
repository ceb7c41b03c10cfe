#include "core/values/Num.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the dynamic-attribute hooks.
class DynamicNode : public NodeBase {
public:
    void didInsertDynamicAttribute(Attribute*) override { ++inserted; }
    void didEraseDynamicAttribute(Attribute*) override { ++erased; }
    void didRenameDynamicAttribute(Attribute*) override { ++renamed; }
    int inserted = 0;
    int erased = 0;
    int renamed = 0;
};

class ListAttributesTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        NodeDefinition* definition =
            define("item", {{"points", "list"}, {"extra", "dynamic"}, {"value", "double"}},
                   [] { return std::make_unique<DynamicNode>(); });
        definition->getAttribute("points")->addListChild("double2");
        node = create("item");
        points = node->getNodeAttribute("points");
    }

    std::vector<std::string> ids() const {
        std::vector<std::string> result;
        for (const Attribute* child : points->getChildren()) {
            result.push_back(child->getId());
            EXPECT_EQ(child->getIndex(), static_cast<int>(result.size()) - 1);
        }
        return result;
    }

    std::vector<double> xs() const {
        std::vector<double> result;
        for (Attribute* child : points->getChildren())
            result.push_back(child->getValue().as<num2<double>>().x);
        return result;
    }

    void fill(int count) {
        for (int i = 0; i < count; ++i) {
            points->insertListIndex(-1);
            points->getChild(size_t(i))->setValue(Var(num2<double>{double(i), 0}));
        }
    }

    std::unique_ptr<NodeBase> node;
    Attribute* points = nullptr;
};

TEST_F(ListAttributesTest, InsertingRenumbersTheLaterElements) {
    fill(3);
    EXPECT_EQ(points->insertListIndex(-1), 3);
    EXPECT_EQ(ids(), (std::vector<std::string>{"points.0", "points.1", "points.2", "points.3"}));
    EXPECT_EQ(points->insertListIndex(1), 1);
    EXPECT_EQ(xs(), (std::vector<double>{0, 0, 1, 2, 0}));
    EXPECT_EQ(ids().back(), "points.4");
    EXPECT_EQ(node->getNodeAttribute("points.2.x")->getValue().as<double>(), 1.0);
}

TEST_F(ListAttributesTest, AnIndexPastTheEndFillsTheGap) {
    fill(2);
    EXPECT_EQ(points->insertListIndex(5), 5);
    EXPECT_EQ(ids(), (std::vector<std::string>{"points.0", "points.1", "points.2", "points.3", "points.4",
                                               "points.5"}));
}

TEST_F(ListAttributesTest, IndicesFarPastTheEndAreRefused) {
    EXPECT_EQ(points->insertListIndex(2000000000), -1);
    EXPECT_TRUE(
        log.contains(spdlog::level::debug,
                     "Error: List index 2000000000 is beyond the limit of 100000 for attribute .points"));
    EXPECT_TRUE(points->getChildren().empty());
    node->ensureListAttribute("points.2000000000");
    node->ensureListAttribute("points.99999999999999999999");
    EXPECT_TRUE(points->getChildren().empty());
}

TEST_F(ListAttributesTest, ErasingAndMoving) {
    fill(3);
    points->eraseListIndex(3);
    EXPECT_TRUE(
        log.contains(spdlog::level::debug, "Error: Trying to erase invalid index 3 for attribute .points"));
    points->eraseListIndex(-1);
    EXPECT_EQ(ids().size(), 3u);
    Attribute* formerSecondX = node->getNodeAttribute("points.1.x");
    points->eraseListIndex(0);
    EXPECT_EQ(formerSecondX->getId(), "points.0.x");
    EXPECT_EQ(xs(), (std::vector<double>{1, 2}));

    points->insertListIndex(-1);
    points->getChild(size_t(2))->setValue(Var(num2<double>{9, 0}));
    EXPECT_EQ(xs(), (std::vector<double>{1, 2, 9}));
    points->reorderListIndex(0, 2);
    EXPECT_EQ(xs(), (std::vector<double>{2, 9, 1}));
    EXPECT_EQ(ids(), (std::vector<std::string>{"points.0", "points.1", "points.2"}));
    points->reorderListIndex(0, 7);
    EXPECT_EQ(xs(), (std::vector<double>{2, 9, 1}));

    points->getChild(size_t(1))->eraseFromList();
    EXPECT_EQ(xs(), (std::vector<double>{2, 1}));
    node->getNodeAttribute("value")->insertListIndex(0);
    EXPECT_TRUE(
        log.contains(spdlog::level::debug, "Error: cannot insert index for non-dynamic list attribute."));
    node->getNodeAttribute("value")->eraseListIndex(0);
    EXPECT_TRUE(
        log.contains(spdlog::level::debug, "Error: cannot erase index for non-dynamic list attribute."));
}

TEST_F(ListAttributesTest, DynamicAttributesGiveTheNodeItsOwnDefinition) {
    const std::unique_ptr<NodeBase> other = create("item");
    Attribute* extra = node->getNodeAttribute("extra");
    const NodeDefinition* shared = node->definition();
    extra->insertDynamicAttribute(0, "double");
    EXPECT_NE(node->definition(), shared);
    EXPECT_EQ(node->definition()->getNodeType(), "item");
    EXPECT_EQ(node->definition()->getSuper(), shared);
    EXPECT_EQ(other->definition(), shared);
    EXPECT_EQ(node->getNodeAttribute("value")->definition(), node->definition()->getAttribute("value"));

    extra->insertDynamicAttribute(0, "int");
    ASSERT_EQ(extra->getChildren().size(), 2u);
    EXPECT_EQ(extra->getChildren()[0]->getId(), "extra.0");
    EXPECT_EQ(extra->getChildren()[0]->getInstanceName(), "n0");
    EXPECT_EQ(extra->getChildren()[0]->getType(), "int");
    EXPECT_EQ(extra->getChildren()[1]->getId(), "extra.1");
    EXPECT_EQ(extra->getChildren()[1]->getInstanceName(), "n0");
    EXPECT_EQ(extra->getChildren()[1]->getType(), "double");
    EXPECT_EQ(node->getDynamicNameForAttribute(extra->getChildren()[1]), "n0");

    auto& hooks = static_cast<DynamicNode&>(*node);
    EXPECT_EQ(hooks.inserted, 2);
    EXPECT_EQ(hooks.renamed, 2);
    extra->eraseDynamicAttribute(extra->getChildren()[0]);
    EXPECT_EQ(hooks.erased, 1);
    ASSERT_EQ(extra->getChildren().size(), 1u);
    EXPECT_EQ(extra->getChildren()[0]->getId(), "extra.0");
    EXPECT_EQ(extra->getChildren()[0]->getType(), "double");
    EXPECT_EQ(node->definition()->getAttribute("extra.0")->getType(), "double");
}

TEST_F(ListAttributesTest, BadDynamicRequestsAreRefused) {
    Attribute* extra = node->getNodeAttribute("extra");
    extra->insertDynamicAttribute(3, "double");
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Error: cannot insert dynamic attribute at index 3 for attribute .extra"));
    node->getNodeAttribute("value")->insertDynamicAttribute(0, "double");
    EXPECT_TRUE(extra->getChildren().empty());
    extra->eraseDynamicAttribute(nullptr);
    extra->eraseDynamicAttribute(points);
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Error: cannot erase a dynamic attribute that is not a child of .extra"));
    EXPECT_EQ(node->getAttributeCount(), 4);
}

} // namespace
