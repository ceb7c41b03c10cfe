#include "core/scene/CompositionRewiring.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeDefinition.h"
#include "core/nodes/CompNode.h"
#include "tests/core/scene/ShippedDefinitions.h"

#include <gtest/gtest.h>

namespace {

// Compositions A and B, a layer whose "time" and whose composition-bound "range" (from "frameRange")
// come from A, and a time-offset node.
class CompositionRewiring : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layer = new NodeDefinition("layer");
        layer->addAttribute("time", "double");
        layer->addAttribute("range", "int2")->setCompConnectAttribute("frameRange");
        layer->addAttribute("span", "int2")->setCompConnectAttribute("frameRange");
        layer->addAttribute("size", "int2");
        shipped.registry.registerDefinitions(layer);
        auto* shift = new NodeDefinition("timeShift");
        shift->addAttribute("out", "double");
        shipped.registry.registerDefinitions(shift);

        a = add("compNode");
        b = add("compNode");
        layerNode = add("layer");
        shiftNode = add("timeShift");
        connect(a, "time", layerNode, "time");
        connect(a, "frameRange", layerNode, "range");
        connect(b, "frameRange", layerNode, "size");
    }

    NodeBase* add(const std::string& type) {
        std::unique_ptr<NodeBase> node = shipped.registry.definition(type)->create();
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        return added;
    }

    void connect(NodeBase* source, const std::string& sourceAttr, NodeBase* target,
                 const std::string& targetAttr) {
        ASSERT_FALSE(graph
                         .connectAttributes(AttributePath(source->getId(), sourceAttr),
                                            AttributePath(target->getId(), targetAttr))
                         .empty());
    }

    std::string inputOf(NodeBase* node, const std::string& attrId) {
        const Attribute* input = node->getActiveAttribute(attrId)->inputAttr();
        return input ? input->getPath().toString() : "";
    }

    orrery::test::ShippedDefinitions shipped;
    DependencyGraph graph;
    NodeBase* a = nullptr;
    NodeBase* b = nullptr;
    NodeBase* layerNode = nullptr;
    NodeBase* shiftNode = nullptr;
};

TEST_F(CompositionRewiring, MovedLayerFollowsItsNewComposition) {
    orrery::rewireNodeToComposition(graph, layerNode, b);
    EXPECT_EQ(inputOf(layerNode, "time"), "compNode#2.time");
    EXPECT_EQ(inputOf(layerNode, "range"), "compNode#2.frameRange");
    EXPECT_EQ(inputOf(layerNode, "span"), "");
    EXPECT_EQ(inputOf(layerNode, "size"), "compNode#2.frameRange");

    // Already on B: nothing to move.
    orrery::rewireNodeToComposition(graph, layerNode, b);
    EXPECT_EQ(inputOf(layerNode, "time"), "compNode#2.time");
    EXPECT_EQ(inputOf(layerNode, "range"), "compNode#2.frameRange");
}

TEST_F(CompositionRewiring, TimeFromAnotherNodeStays) {
    graph.disconnectAttributes(a->getActiveAttribute("time"), layerNode->getActiveAttribute("time"));
    connect(shiftNode, "out", layerNode, "time");
    orrery::rewireNodeToComposition(graph, layerNode, b);
    EXPECT_EQ(inputOf(layerNode, "time"), "timeShift#1.out");
    EXPECT_EQ(inputOf(layerNode, "range"), "compNode#2.frameRange");
    orrery::rewireNodeToComposition(graph, layerNode, nullptr);
    EXPECT_EQ(inputOf(layerNode, "time"), "timeShift#1.out");
}

TEST_F(CompositionRewiring, LayerOutsideEveryCompositionLosesItsInputs) {
    orrery::rewireNodeToComposition(graph, layerNode, nullptr);
    EXPECT_EQ(inputOf(layerNode, "time"), "");
    EXPECT_EQ(inputOf(layerNode, "range"), "");
    // An attribute that names no composition attribute keeps what feeds it.
    EXPECT_EQ(inputOf(layerNode, "size"), "compNode#2.frameRange");
    orrery::rewireNodeToComposition(graph, layerNode, a);
    EXPECT_EQ(inputOf(layerNode, "time"), "compNode#1.time");
    EXPECT_EQ(inputOf(layerNode, "range"), "");
}

TEST_F(CompositionRewiring, NestedCompositionTakesTimeOnItsInTime) {
    orrery::rewireTimeToComposition(graph, b, a);
    EXPECT_EQ(inputOf(b, "inTime"), "compNode#1.time");
    EXPECT_EQ(inputOf(b, "time"), "");
}

} // namespace
