#include "core/graph/NodeClassRegistry.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using orrery::test::AddOneNode;
using NodeDefinitionTest = orrery::test::LogCaptureTest;

TEST_F(NodeDefinitionTest, AttributesAreNumberedByPositionWithIdFirst) {
    NodeDefinition definition("x");
    ASSERT_EQ(definition.getAttributeSize(), 1u);
    EXPECT_EQ(definition.getAttribute(size_t(0))->getId(), "id");
    EXPECT_EQ(definition.getAttribute(size_t(0))->getType(), "nodeId");
    EXPECT_EQ(definition.getAttribute(size_t(0))->getAliasState(), AttributeAliasState::AlwaysActive);
    EXPECT_EQ(definition.getAttrId("id"), 0);

    AttributeDefinition* position = definition.addAttribute("position", "double2");
    EXPECT_EQ(definition.getAttrId("position"), 1);
    EXPECT_EQ(definition.addAttribute("position", "string"), position);
    EXPECT_EQ(definition.getAttribute("position.x"), position->getChild("x"));
    EXPECT_EQ(definition.getAttribute(""), nullptr);
    EXPECT_EQ(definition.getAttribute("position.z"), nullptr);
    EXPECT_EQ(definition.getAttrId("position.x"), -1);
    EXPECT_TRUE(
        log.contains(spdlog::level::debug, "NodeDefinition: attribute doesn't exist: 'x.position.x'."));

    EXPECT_EQ(definition.addAttribute("bad", "noSuchType"), nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Cannot add attribute 'bad'. Attribute type 'noSuchType' is invalid."));
    for (const char* structural : {"list", "compound", "dynamic"})
        EXPECT_NE(definition.addAttribute(structural, structural), nullptr) << structural;

    AttributeDefinition* points = definition.getAttribute("list");
    points->addListChild("double2");
    EXPECT_EQ(definition.getAttribute("list.3.y"), points->getListChild()->getChild("y"));
    EXPECT_EQ(points->getNodeDefinition(), &definition);
    EXPECT_EQ(points->getListChild()->getChild("y")->getNodeDefinition(), &definition);
}

TEST_F(NodeDefinitionTest, InheritanceCreatorsAndSetup) {
    NodeRegistry registry;
    auto* base = new NodeDefinition("shape");
    base->addAttribute("size", "double");
    base->setCreator([] { return std::make_unique<AddOneNode>(); });
    base->setSetup([](NodeBase*) {});
    base->addSystemTag("t");
    registry.registerDefinitions(base);

    std::unique_ptr<NodeDefinition> derived(registry.definition("shape")->createInherited("rectangle"));
    EXPECT_EQ(derived->getSuperType(), "shape");
    EXPECT_EQ(derived->getSuper(), base);
    EXPECT_TRUE(derived->isOfType("rectangle"));
    EXPECT_TRUE(derived->isOfType("shape"));
    EXPECT_FALSE(derived->isOfType("ellipse"));
    EXPECT_EQ(derived->getAttrId("size"), 1);
    EXPECT_NE(derived->getAttribute("size"), base->getAttribute("size"));
    EXPECT_EQ(derived->getAttribute("size")->getNodeDefinition(), derived.get());
    EXPECT_EQ(derived->systemTags(), base->systemTags());
    EXPECT_TRUE(derived->getSetup());

    derived->setCreator({});
    derived->setSetup({});
    EXPECT_FALSE(derived->getSetup());
    const std::unique_ptr<NodeBase> node = derived->create();
    EXPECT_NE(dynamic_cast<AddOneNode*>(node.get()), nullptr);
    EXPECT_EQ(node->definition(), derived.get());
    EXPECT_EQ(node->getType(), "rectangle");

    NodeDefinition plain("plain");
    const std::unique_ptr<NodeBase> plainNode = plain.create();
    EXPECT_EQ(typeid(*plainNode), typeid(NodeBase));
    EXPECT_EQ(plainNode->getAttributeCount(), 1);
}

TEST_F(NodeDefinitionTest, CloneKeepsOrderAndIds) {
    NodeDefinition source("s");
    source.addAttribute("a", "int");
    source.addAttribute("b", "double2");
    source.setDefaultOutput("b");
    const std::unique_ptr<NodeDefinition> copy(source.clone());
    ASSERT_EQ(copy->getAttributeSize(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(copy->getAttribute(i)->getId(), source.getAttribute(i)->getId());
        EXPECT_NE(copy->getAttribute(i), source.getAttribute(i));
        EXPECT_EQ(copy->getAttribute(i)->getNodeDefinition(), copy.get());
    }
    EXPECT_EQ(copy->getDefaultOutputAttr(), copy->getAttribute("b"));
    EXPECT_EQ(copy->getAttribute("b.x")->getNodeDefinition(), copy.get());
}

TEST_F(NodeDefinitionTest, RegistryKeepsTheFirstDefinitionOfAName) {
    {
        NodeRegistry registry;
        EXPECT_EQ(NodeRegistry::instance(), &registry);
        auto* first = new NodeDefinition("t");
        registry.registerDefinitions(first);
        registry.registerDefinitions(new NodeDefinition("t"));
        EXPECT_TRUE(log.contains(spdlog::level::debug, "Definitions for node type 't' already exist."));
        EXPECT_EQ(registry.definition("t"), first);
        registry.registerDefinitions(new NodeDefinition(""));
        EXPECT_TRUE(log.contains(spdlog::level::debug, "NodeBase type can't be empty."));
        EXPECT_EQ(registry.definition(""), nullptr);
        EXPECT_EQ(registry.getDefinitions().size(), 1u);
        registry.deregisterDefinition("t");
        EXPECT_EQ(registry.definition("t"), nullptr);
        NodeRegistry other(false);
        EXPECT_EQ(NodeRegistry::instance(), &registry);
    }
    log.clear();
    EXPECT_EQ(NodeRegistry::instance(), nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Error: No existing node registry."));
}

TEST_F(NodeDefinitionTest, ClassRegistryAndLookups) {
    NodeClassRegistry classes;
    int made = 0;
    classes.setCreator("shape", [&made] {
        made = 1;
        return std::make_unique<NodeBase>();
    });
    classes.setCreator("shape", [&made] {
        made = 2;
        return std::make_unique<NodeBase>();
    });
    (*classes.getCreator("shape"))();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(classes.getCreator("never"), nullptr);
    EXPECT_EQ(NodeClassRegistry::Default(), NodeClassRegistry::Default());

    EXPECT_EQ(getAttrId(nullptr, "id"), -1);
    EXPECT_TRUE(log.texts().empty());
    const NodeDefinition any("any");
    EXPECT_EQ(getAttrId(&any, "id"), 0);

    EXPECT_EQ(requireDefinition_("missing"), nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Failed to find definition for 'missing'."));
    NodeRegistry registry;
    registry.registerDefinitions(new NodeDefinition("known"));
    EXPECT_EQ(requireDefinition_("known"), registry.definition("known"));
}

} // namespace
