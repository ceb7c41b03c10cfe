#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/values/NodeId.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using orrery::test::AddOneNode;

class NodeBaseTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        NodeDefinition* definition = define(
            "item", {{"value", "double"}, {"position", "double2"}, {"points", "list"}, {"out", "double"}});
        definition->getAttribute("points")->addListChild("double2");
        definition->getAttribute("out")->addTriggers({"value"});
        defineAdder();
    }
};

// Exposes the protected parts that node classes use.
class OpenNode : public NodeBase {
public:
    using NodeBase::addHierarchyOffsetDependency;
    using NodeBase::setDefaultOutput;
    using NodeBase::setOutput;
};

TEST_F(NodeBaseTest, InitBuildsOneAttributePerDefinitionWithTheNodeAsId) {
    const std::unique_ptr<NodeBase> node = create("item");
    ASSERT_EQ(node->getAttributeCount(), 5);
    EXPECT_EQ(node->getIdAttribute(), node->getNodeAttribute(0));
    EXPECT_EQ(node->getIdAttribute()->internalValue().as<NodeId>().node, node.get());
    EXPECT_TRUE(node->getIdAttribute()->isOutput());
    EXPECT_TRUE(node->getNodeAttribute("out")->isOutput());
    EXPECT_FALSE(node->getNodeAttribute("value")->isOutput());
    EXPECT_TRUE(node->getNodeAttribute("out")->definition()->isReadOnly());

    node->init(registry.definition("item"));
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Error: trying to reinitialize node:  of type: item."));
    EXPECT_EQ(node->getAttributeCount(), 5);
}

TEST_F(NodeBaseTest, SilentDefinitionsLeaveTheIdAttributeAnInput) {
    NodeDefinition* silent = define("silent", {{"value", "double"}});
    silent->setSilent(true);
    const std::unique_ptr<NodeBase> node = create("silent");
    EXPECT_FALSE(node->getIdAttribute()->isOutput());
    const std::unique_ptr<NodeBase> copy = create("silent");
    node->copy(copy.get());
    EXPECT_EQ(copy->getIdAttribute()->internalValue().as<NodeId>().node, copy.get());
}

TEST_F(NodeBaseTest, AttributeLookup) {
    const std::unique_ptr<NodeBase> node = create("item");
    node->getNodeAttribute("points")->insertListIndex(2);
    struct Case {
        std::string path;
        bool found;
    };
    const Case cases[] = {{"points.2", true},   {"points.2.y", true}, {"points.3", false}, {"", false},
                          {"position.x", true}, {"nothing", false},   {"value", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Attribute* attribute = node->getNodeAttribute(c.path);
        EXPECT_EQ(attribute != nullptr, c.found);
        if (attribute) {
            EXPECT_EQ(attribute->getId(), c.path);
        }
        EXPECT_EQ(node->hasAttribute(c.path), c.found);
    }
    EXPECT_EQ(node->getNodeAttribute(-1), nullptr);
    EXPECT_EQ(node->getNodeAttribute(node->getAttributeCount()), nullptr);
    EXPECT_FALSE(node->getAttr("nothing").isValid());
    node->setAttr("nothing", Var(1.0));
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Can't set attribute. Attribute 'nothing' doesn't exist for node ''."));
    node->setAttr("value", Var(4.0));
    EXPECT_EQ(node->getAttr("value").as<double>(), 4.0);
}

TEST_F(NodeBaseTest, OutputsAndDefaultOutput) {
    registry.deregisterDefinition("item");
    define("item", {{"value", "double"}}, [] { return std::make_unique<OpenNode>(); });
    const std::unique_ptr<NodeBase> base = create("item");
    auto* node = static_cast<OpenNode*>(base.get());
    node->setOutput("missing.x", [](Var&, InputManager&) {});
    EXPECT_TRUE(
        log.contains(spdlog::level::debug,
                     "Error: Couldn't set output function for attr 'missing.x', attribute doesn't exist."));
    node->setDefaultOutput("value");
    node->setDefaultOutput("gone");
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Error: Can't set default output. Attribute 'gone' doesn't exist."));
    EXPECT_EQ(node->getDefaultOutput(), node->getNodeAttribute("value"));
    node->addHierarchyOffsetDependency("gone");
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Trying to add a hierarchy offset dependency on a non-valid attribute"));
}

TEST_F(NodeBaseTest, AliasRedirectsInputsToTheOrigin) {
    const std::unique_ptr<NodeBase> origin = create("item");
    const std::unique_ptr<NodeBase> alias = create("item");
    const std::unique_ptr<NodeBase> other = create("adder");
    alias->setAliasOrigin(other.get());
    EXPECT_TRUE(
        log.contains(spdlog::level::debug, "Trying to set alias for nodes of different types:  and "));
    EXPECT_FALSE(alias->isAlias());

    alias->setAliasOrigin(origin.get());
    EXPECT_EQ(alias->getAliasOrigin(), origin.get());
    EXPECT_EQ(alias->getActiveAttribute("value"), origin->getNodeAttribute("value"));
    EXPECT_EQ(alias->getActiveAttribute("position.y"), origin->getNodeAttribute("position.y"));
    EXPECT_EQ(alias->getActiveAttribute("out"), alias->getNodeAttribute("out"));
    EXPECT_EQ(alias->getActiveAttribute(0), alias->getIdAttribute());
    origin->setAttr("value", Var(3.0));
    EXPECT_EQ(alias->getAttr("value").as<double>(), 3.0);

    alias->getNodeAttribute("value")->setAliasActive(true);
    EXPECT_EQ(alias->getActiveAttribute("value"), alias->getNodeAttribute("value"));

    const std::unique_ptr<NodeBase> second = create("item");
    alias->setAliasOrigin(second.get());
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Trying to set alias to an existing alias node: "));
    EXPECT_EQ(alias->getAliasOrigin(), origin.get());
    alias->clearAlias();
    EXPECT_FALSE(alias->isAlias());
    EXPECT_EQ(alias->getActiveAttribute("position"), alias->getNodeAttribute("position"));
}

TEST_F(NodeBaseTest, NotificationFlags) {
    const std::unique_ptr<NodeBase> node = create("item");
    EXPECT_EQ(node->getNotificationFlagCount(), 100);
    for (int index : {-1, 100}) {
        node->setNotificationFlag(index);
        EXPECT_FALSE(node->getNotificationFlag(index));
    }
    node->setNotificationFlag(99);
    EXPECT_TRUE(node->getNotificationFlag(99));
    node->clearNotificationFlags();
    EXPECT_FALSE(node->getNotificationFlag(99));
}

TEST_F(NodeBaseTest, CopyWritesInputsOnly) {
    const std::unique_ptr<NodeBase> source = create("item");
    const std::unique_ptr<NodeBase> target = create("item");
    source->setAttr("value", Var(7.0));
    source->setAttr("position", Var(num2<double>{1, 2}));
    source->copy(target.get());
    EXPECT_EQ(target->getAttr("value").as<double>(), 7.0);
    EXPECT_EQ(target->getAttr("position").as<num2<double>>(), (num2<double>{1, 2}));
    EXPECT_EQ(target->getIdAttribute()->internalValue().as<NodeId>().node, target.get());

    const std::unique_ptr<NodeBase> adder = create("adder");
    adder->setAttr("in", Var(1.0));
    source->copy(adder.get());
    EXPECT_TRUE(log.contains(spdlog::level::debug, "NodeBase: error while copying node."));
    EXPECT_EQ(adder->getAttr("in").as<double>(), 1.0);
}

TEST_F(NodeBaseTest, EnsureListAttributeReadsTheIndexLikeANumberParser) {
    const std::unique_ptr<NodeBase> node = create("item");
    Attribute* points = node->getNodeAttribute("points");
    node->ensureListAttribute("points.abc");
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Could not create index for attribute: 'points.abc'."));
    node->ensureListAttribute("points. 3x.y");
    EXPECT_EQ(points->getChildren().size(), 4u);
    node->ensureListAttribute("points.1");
    EXPECT_EQ(points->getChildren().size(), 4u);
    node->ensureListAttribute("value.3");
    EXPECT_EQ(node->insertIndexForAttribute("points", -1), 4);
    EXPECT_EQ(node->insertIndexForAttribute("nothing", 0), -1);
}

TEST_F(NodeBaseTest, ContextFiltersMarkEveryInputEvenForTheOwnSet) {
    DependencyGraph graph;
    orrery::test::RecordingDelegate delegate;
    graph.setCallbackDelegate(&delegate);
    std::unique_ptr<NodeBase> owned = create("item");
    NodeBase* node = owned.get();
    graph.addNode(std::move(owned));
    delegate.take();
    node->setContextFilters(node->getContextFilters());
    EXPECT_FALSE(delegate.take().empty());
    node->setContextFilters({3});
    EXPECT_TRUE(node->hasContextFilter(3));
    EXPECT_FALSE(node->hasContextFilter(4));
}

TEST_F(NodeBaseTest, HierarchyOffsetIsCachedAlongTheParentChain) {
    DependencyGraph graph;
    std::unique_ptr<NodeBase> parentOwned = create("item");
    std::unique_ptr<NodeBase> childOwned = create("item");
    NodeBase* parent = parentOwned.get();
    NodeBase* child = childOwned.get();
    graph.addNode(std::move(parentOwned));
    graph.addNode(std::move(childOwned));
    EXPECT_EQ(child->hierarchyOffset(), 0.0);
    child->setHierarchyOffset(2.0);
    EXPECT_EQ(child->hierarchyOffset(), 2.0);
    graph.parentNode(child, parent);
    parent->setHierarchyOffset(10.0);
    EXPECT_EQ(child->hierarchyOffset(), 12.0);
    EXPECT_EQ(child->getRelativeHierarchyOffset(), 2.0);
    parent->setHierarchyOffset(20.0);
    EXPECT_EQ(child->hierarchyOffset(), 22.0);
}

} // namespace
