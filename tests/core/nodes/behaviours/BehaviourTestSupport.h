#pragma once

#include "core/geometry/Shader.h"
#include "include/core/SkShader.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <memory>
#include <optional>
#include <string>

namespace orrery::test {

// A shader node whose layer paints its "layerColor", or nothing when "empty" is set; the layer's alpha
// is the colour's red byte, so that tests can tell layers apart.
class TestShaderNode : public ElementNode {
public:
    void setup() override { setNodeOutput("out", &TestShaderNode::calcOut); }

    void calcOut(Var& out, InputManager& manager) {
        ++evaluations;
        Shader layer;
        const Color colour = manager.value<Color>(getActiveAttribute("layerColor"));
        layer.alpha = colour.red();
        if (!manager.value<bool>(getActiveAttribute("empty")))
            layer.shader = SkShaders::Color(SkColor(colour.argb));
        out.set_value(std::move(layer));
    }

    int evaluations = 0;
};

// The shipped definitions plus "testShader" (above) and "sink", a plain node with one attribute of each
// type that behaviours are pulled into: "number", "whole", "vector", "vector3", "colour", "flag",
// "choice", "list", "fill" and "stroke".
class BehaviourGraphTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        NodeDefinition* shader = registry.definition("shader")->createInherited("testShader");
        shader->addAttribute("layerColor", "color");
        shader->addAttribute("empty", "bool");
        shader->addAttribute("out", "shaderData");
        shader->getAttribute("out")->addTriggers({"layerColor", "empty", "hidden"});
        shader->setCreator([] { return std::make_unique<TestShaderNode>(); });
        registry.registerDefinitions(shader);
        NodeDefinition* sink = registry.definition("element")->createInherited("sink");
        for (const auto& [id, type] :
             {std::pair{"number", "double"}, std::pair{"whole", "int"}, std::pair{"vector", "double2"},
              std::pair{"vector3", "double3"}, std::pair{"colour", "color"}, std::pair{"flag", "bool"},
              std::pair{"choice", "enum"}, std::pair{"list", "doubleVector"}, std::pair{"fill", "fill"},
              std::pair{"stroke", "stroke"}})
            sink->addAttribute(id, type);
        registry.registerDefinitions(sink);
        log.clear();
    }

    // The value of the source's output as the sink's attribute of that name receives it.
    Var pulledInto(NodeBase* source, const std::string& output, const std::string& attribute) {
        NodeBase* sink = add("sink");
        if (graph.connectAttributes({source->getId(), output}, {sink->getId(), attribute}).empty())
            return Var();
        return sink->getAttr(attribute);
    }

    template <typename T> T pulledAs(NodeBase* source, const std::string& attribute) {
        return pulledInto(source, "out", attribute).as<T>();
    }

    // A 100 x 50 rectangle deformed by the behaviour, as its mesh comes out of the shape pipeline.
    PolyMesh deformedRectangle(NodeBase* behaviour) {
        TestRectangle* shape = rectangle(100, 50);
        appendConnected(behaviour, shape, "deformers");
        return meshOf(shape, "polyMesh");
    }

    // The node's graph becomes the straight line from (0, 0) to (1, 1).
    static void setLinearGraph(NodeBase* node, const std::string& attribute = "graph") {
        Attribute* graph = node->getNodeAttribute(attribute);
        for (const double x : {0.0, 1.0}) {
            const int index = int(graph->getChildren().size());
            graph->insertListIndex(index);
            graph->getChild(size_t(index))->getChild(size_t(1))->setValue(Var(num2<double>{x, x}));
        }
    }

    // The node's "out" pulled into the value, with an item index and a count on the chain when given.
    static Var pullWith(NodeBase* node, Var value, std::optional<int> index = std::nullopt,
                        std::optional<int> count = std::nullopt) {
        Attribute* out = node->getNodeAttribute("out");
        InputManager manager(out, nullptr, false);
        std::optional<context::Scope<context::Index>> indexScope;
        std::optional<context::Scope<context::Count>> countScope;
        if (index)
            indexScope.emplace(manager, *index);
        if (count)
            countScope.emplace(manager, *count);
        manager.pullAttr(out, value);
        return value;
    }

    NodeBase* shaderLayer(Color color, bool empty = false) {
        NodeBase* node = add("testShader");
        node->setAttr("layerColor", Var(color));
        node->setAttr("empty", Var(empty));
        return node;
    }

    // Appends an entry for the shader node to the material's "colorShaders".
    void addLayer(NodeBase* material, NodeBase* shader, bool enabled) {
        const int index = material->insertIndexForAttribute("colorShaders", -1);
        const std::string entry = "colorShaders." + std::to_string(index);
        connect(shader, "out", material, entry + ".shader");
        material->setAttr(entry + ".enabled", Var(enabled));
    }
};

} // namespace orrery::test
