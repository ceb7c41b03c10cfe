#pragma once

#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/GraphCallbackDelegate.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/BehaviourNode.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/nodes/ElementNode.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/ShapeNode.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/util/KeyData.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orrery::test {

// A shape for tests: a rectangle of "size" centred on the origin, filled with "fillColor", that runs the
// shape pipeline as every shape type does.
class TestRectangle : public ShapeNode {
public:
    void setup() override {
        ShapeNode::setup();
        setNodeOutput("polyMesh", &TestRectangle::calcShape);
    }

    void calcShape(Var& out, InputManager& manager) {
        PolyMesh* mesh = heldValue<PolyMesh>(out);
        if (!mesh || !isUsed(manager))
            return;
        ++evaluations;
        const auto size = manager.value<num2<double>>(getActiveAttribute("size"));
        Color color;
        manager.pull(getActiveAttribute("fillColor"), color);
        Path path;
        path.addScreenRect({-size.x / 2, -size.y / 2}, size);
        *mesh = PolyMesh(path, color);
        applyCommon(out, manager);
    }

    int evaluations = 0;
};

// Moves the mesh in the value by the node's "amount" and notes the node in the journal.
inline void moveMesh(NodeBase& node, Var& out, InputManager& manager, std::vector<std::string>* journal) {
    PolyMesh* mesh = heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    const auto amount = manager.value<num2<double>>(node.getActiveAttribute("amount"));
    mesh->setTransform(
        SkMatrix::Concat(SkMatrix::Translate(float(amount.x), float(amount.y)), mesh->transform()));
    if (journal)
        journal->push_back(node.getId());
}

// A deformer that moves the mesh by "amount", exposing the falloff gathering of its base.
class TestMover : public BehaviourNode {
public:
    void setup() override {
        BehaviourNode::setup();
        setNodeOutput("out", &TestMover::calcOut);
    }

    void calcOut(Var& out, InputManager& manager) { moveMesh(*this, out, manager, journal); }

    using BehaviourNode::falloffStrengths;
    using BehaviourNode::getFalloffs;
    using BehaviourNode::getFalloffsForPolyMesh;
    using BehaviourNode::getFirstFalloff;
    using BehaviourNode::getSingleValueFalloff;
    using BehaviourNode::isEnabled;

    std::vector<std::string>* journal = nullptr;
};

// A filter that moves the mesh by "amount".
class TestFilter : public ElementNode {
public:
    void setup() override {
        getActiveAttribute("out")->context().setPullOnly();
        setNodeOutput("out", &TestFilter::calcOut);
    }

    void calcOut(Var& out, InputManager& manager) { moveMesh(*this, out, manager, journal); }

    std::vector<std::string>* journal = nullptr;
};

// Notes which attributes the graph reports as changed.
class ChangeJournal : public GraphCallbackDelegate {
public:
    void attrChanged(const std::string& nodeId, const std::string& attrId) override {
        changed.push_back(nodeId + "." + attrId);
    }
    void attrConnected(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
    void attrDisconnected(const std::string&, const std::string&, const std::string&,
                          const std::string&) override {}
    void nodeParentChanged(const std::string&, const std::string&) override {}
    void nodeOrderChanged(const std::string&, const std::string&) override {}
    void nodeAdded(const std::string&) override {}
    void nodeRemoved(const std::string&) override {}
    void nodeAboutToBeRemoved(const std::string&) override {}
    void dirtyPropagationFinished() override {}

    bool reported(const std::string& path) {
        const bool found = std::find(changed.begin(), changed.end(), path) != changed.end();
        changed.clear();
        return found;
    }

    std::vector<std::string> changed;
};

// The shipped node definitions with the classes bound to their names, plus the test types: "testRect"
// (a shape), "testMover" (a deformer), "testFilter" (a filter that notes its name), "testMaterial" and
// "testStroke" (style sources), "testFalloff" (a falloff whose strengths are its stored "out") and "folder"
// (a plain element).
class NodeGraphTest : public LogCaptureTest {
protected:
    void SetUp() override {
        bindNodeTypesAndClasses(nullptr, nullptr);
        std::ifstream file(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeDefinitions.json");
        NodeDefinitionLoader().loadDefinitions(&registry, nlohmann::json::parse(file, nullptr, false));
        defineTestType("testRect", "shape", {{"fillColor", "color"}, {"size", "double2"}},
                       [] { return std::make_unique<TestRectangle>(); }, {"size", "fillColor"});
        defineTestType("testMover", "behaviourBase", {{"amount", "double2"}, {"strength", "double"}},
                       [] { return std::make_unique<TestMover>(); }, {"amount"});
        defineTestType("testFilter", "filter", {{"amount", "double2"}},
                       [] { return std::make_unique<TestFilter>(); }, {"amount"});
        defineTestType("testMaterial", "element", {{"out", "fill"}}, {}, {});
        defineTestType("testStroke", "element", {{"out", "stroke"}}, {}, {});
        // A plain node, not the falloff class the shipped type is bound to.
        defineTestType("testFalloff", "falloff", {}, [] { return std::make_unique<NodeBase>(); }, {});
        defineTestType("folder", "element", {}, {}, {});
        log.clear();
    }

    template <typename T = NodeBase> T* add(const std::string& type, NodeBase* parent = nullptr) {
        std::unique_ptr<NodeBase> node = registry.definition(type)->create();
        auto* added = dynamic_cast<T*>(node.get());
        EXPECT_NE(added, nullptr) << type;
        graph.addNode(std::move(node));
        if (parent)
            graph.parentNode(added, parent);
        return added;
    }

    TestRectangle* rectangle(double width, double height, NodeBase* parent = nullptr) {
        auto* shape = add<TestRectangle>("testRect", parent);
        shape->setAttr("size", Var(num2<double>{width, height}));
        shape->setAttr("fillColor", Var(Color(0xffffffffu)));
        return shape;
    }

    // A rectangle of one colour centred at a point.
    TestRectangle* coloredRectangle(Color color, num2<double> size, num2<double> at, NodeBase* parent) {
        TestRectangle* shape = rectangle(size.x, size.y, parent);
        shape->setAttr("fillColor", Var(color));
        shape->setAttr("position", Var(num3<double>{at.x, at.y, 0}));
        return shape;
    }

    // As the scene parents a node when asked to keep its placement.
    void reparent(NodeBase* node, NodeBase* parent) {
        node->willParentUnder(parent);
        graph.parentNode(node, parent);
    }

    void connect(NodeBase* source, const std::string& sourceAttr, NodeBase* target,
                 const std::string& targetAttr) {
        ASSERT_FALSE(
            graph.connectAttributes({source->getId(), sourceAttr}, {target->getId(), targetAttr}).empty())
            << source->getId() << "." << sourceAttr << " -> " << target->getId() << "." << targetAttr;
    }

    // Appends an element to the list and connects the source's id (or the named child of the element).
    int appendConnected(NodeBase* source, NodeBase* target, const std::string& list,
                        const std::string& child = "") {
        const int index = target->insertIndexForAttribute(list, -1);
        const std::string element = list + "." + std::to_string(index);
        connect(source, "id", target, child.empty() ? element : element + "." + child);
        return index;
    }

    // A key at the frame holding the record, connected into the curve's keyframes and, when one is given,
    // onto the keyframe layer.
    NodeBase* addKey(NodeBase* curve, int frame, const KeyData& data, NodeBase* layer = nullptr) {
        NodeBase* key = add("keyframe");
        key->setAttr("timeOffset", Var(double(frame)));
        key->setAttr("data", Var(data));
        if (layer)
            connect(layer, "id", key, "layer");
        appendConnected(key, curve, "keyframes");
        return key;
    }

    NodeBase* addKey(NodeBase* curve, int frame, double value, NodeBase* layer = nullptr) {
        KeyData data(true);
        data.numValue = value;
        return addKey(curve, frame, data, layer);
    }

    PolyMesh meshOf(NodeBase* node, const std::string& attribute) {
        return node->getAttr(attribute).as<PolyMesh>();
    }

    NodeRegistry registry;
    DependencyGraph graph;

protected:
    void defineTestType(const std::string& type, const std::string& super,
                        std::initializer_list<std::pair<std::string, std::string>> attributes,
                        NodeDefinition::Creator creator, std::set<std::string> outTriggers) {
        NodeDefinition* definition = registry.definition(super)->createInherited(type);
        for (const auto& [id, valueType] : attributes)
            definition->addAttribute(id, valueType);
        if (creator)
            definition->setCreator(creator);
        const char* output = definition->getAttribute("polyMesh") && super == "shape" ? "polyMesh" : "out";
        if (!outTriggers.empty())
            definition->getAttribute(output)->addTriggers(outTriggers);
        registry.registerDefinitions(definition);
    }
};

} // namespace orrery::test
