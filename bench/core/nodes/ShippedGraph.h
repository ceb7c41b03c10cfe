#pragma once

#include "bench/support/ShippedNodeTypes.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/nodes/ElementNode.h"
#include "core/nodes/HeldValue.h"
#include "core/scene/NodeDefinitionLoader.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace orrery::bench {

// The index of the copy or path being evaluated, times a factor.
class IndexValue : public ElementNode {
public:
    explicit IndexValue(double factor) : factor(factor) {}
    void setup() override {
        getActiveAttribute("out")->context().addContextRequests({context::contextId<context::Index>()});
        setNodeOutput("out", &IndexValue::calcOut);
    }
    void calcOut(Var& out, InputManager& in) {
        if (auto* value = heldValue<double>(out))
            *value = in.contextValue<context::Index>() * factor;
    }

private:
    double factor;
};

// A graph of the node types as shipped, with the classes bound to their names.
class ShippedGraph {
public:
    ShippedGraph() { orrery::bench::loadShippedNodeTypes(registry); }

    // Registers a type whose "out" is the evaluated index times the factor.
    void defineIndexValue(const std::string& type, double factor) {
        NodeDefinition* definition = registry.definition("element")->createInherited(type);
        definition->addAttribute("out", "double");
        definition->setCreator([factor] { return std::make_unique<IndexValue>(factor); });
        registry.registerDefinitions(definition);
    }

    NodeBase* add(const std::string& type, NodeBase* parent) {
        std::unique_ptr<NodeBase> node = registry.definition(type)->create();
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        if (parent)
            graph.parentNode(added, parent);
        return added;
    }

    void connect(NodeBase* source, const std::string& from, NodeBase* target, const std::string& to) {
        graph.connectAttributes({source->getId(), from}, {target->getId(), to});
    }

    NodeRegistry registry;
    DependencyGraph graph;
};

} // namespace orrery::bench
