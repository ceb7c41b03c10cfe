#pragma once

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/GraphCallbackDelegate.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "tests/support/LogCapture.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orrery::test {

struct AttributeSpec {
    std::string id;
    std::string type;
};

// A node whose output "out" is its input "in" plus one, counting its computations.
class AddOneNode : public NodeBase {
public:
    void setup() override { setNodeOutput("out", &AddOneNode::calcOut); }
    int computations = 0;

private:
    void calcOut(Var& out, InputManager& manager) {
        ++computations;
        out.set_value(manager.value<double>(manager.internal(1)) + 1.0);
    }
};

// Records every report of a graph as one line of text.
class RecordingDelegate : public GraphCallbackDelegate {
public:
    void attrChanged(const std::string& nodeId, const std::string& attrId) override {
        calls.push_back("changed " + nodeId + "." + attrId);
    }
    void attrConnected(const std::string& sourceNode, const std::string& sourceAttr,
                       const std::string& targetNode, const std::string& targetAttr) override {
        calls.push_back("connected " + sourceNode + "." + sourceAttr + " " + targetNode + "." + targetAttr);
    }
    void attrDisconnected(const std::string& sourceNode, const std::string& sourceAttr,
                          const std::string& targetNode, const std::string& targetAttr) override {
        calls.push_back("disconnected " + sourceNode + "." + sourceAttr + " " + targetNode + "." +
                        targetAttr);
    }
    void nodeParentChanged(const std::string& nodeId, const std::string& previous) override {
        calls.push_back("parent " + nodeId + " from '" + previous + "'");
    }
    void nodeOrderChanged(const std::string& nodeId, const std::string& reference) override {
        calls.push_back("order " + nodeId + " after '" + reference + "'");
    }
    void nodeAdded(const std::string& nodeId) override { calls.push_back("added " + nodeId); }
    void nodeRemoved(const std::string& nodeId) override { calls.push_back("removed " + nodeId); }
    void nodeAboutToBeRemoved(const std::string& nodeId) override { calls.push_back("removing " + nodeId); }
    void dirtyPropagationFinished() override { calls.push_back("finished"); }

    std::vector<std::string> take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

// A test with its own node registry (the current one while the test runs) and helpers to define node
// types in code.
class GraphTest : public LogCaptureTest {
protected:
    NodeDefinition* define(const std::string& type, std::initializer_list<AttributeSpec> attributes,
                           NodeDefinition::Creator creator = {}) {
        auto* definition = new NodeDefinition(type);
        for (const AttributeSpec& attribute : attributes)
            definition->addAttribute(attribute.id, attribute.type);
        if (creator)
            definition->setCreator(creator);
        registry.registerDefinitions(definition);
        return const_cast<NodeDefinition*>(registry.definition(type));
    }

    // "adder": "in" feeds the output "out" = in + 1.
    NodeDefinition* defineAdder() {
        NodeDefinition* definition = define("adder", {{"in", "double"}, {"out", "double"}},
                                            [] { return std::make_unique<AddOneNode>(); });
        definition->getAttribute("out")->addTriggers({"in"});
        return definition;
    }

    std::unique_ptr<NodeBase> create(const std::string& type) { return registry.definition(type)->create(); }

    NodeRegistry registry;
};

} // namespace orrery::test
